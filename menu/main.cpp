/*
 * Hands the command line to one of two front ends: arguments that serve_arguments accepts go to
 * the browser class, or to a message and status 1 when that is not built in; the rest reach the
 * menu.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "menu/menu_app.h"
#include "menu/options.h"
#ifdef TUTOR_WITH_SERVE
#include "web/serve_main.h"
#endif

int main(int argc, char** argv) {
  if (std::optional<std::vector<std::string>> serve = serve_arguments(std::vector<std::string>(argv + 1, argv + argc))) {
#ifdef TUTOR_WITH_SERVE
    return web::serve_main(*serve);
#else
    std::fputs("tutor serve: this tutor was built without the class in the browser (cmake -DTUTOR_WEB=OFF);\n"
               "build it with -DTUTOR_WEB=ON for tutor serve, or use the menu in a terminal: tutor\n",
               stderr);
    return 1;
#endif
  }
  return menu_main(argc, argv);
}
