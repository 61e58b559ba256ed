#include <cstdio>
#include <string>
#include <vector>

#include "menu/menu_app.h"
#ifdef TUTOR_WITH_SERVE
#include "web/serve_main.h"
#endif

int main(int argc, char** argv) {
  if (argc >= 2 && std::string(argv[1]) == "serve") {
#ifdef TUTOR_WITH_SERVE
    return web::serve_main(std::vector<std::string>(argv + 2, argv + argc));
#else
    std::fputs("tutor serve: this tutor was built without the class in the browser (cmake -DTUTOR_WEB=OFF);\n"
               "build it with -DTUTOR_WEB=ON for tutor serve, or use the menu in a terminal: tutor\n",
               stderr);
    return 1;
#endif
  }
  return menu_main(argc, argv);
}
