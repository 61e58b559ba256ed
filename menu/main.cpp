#include <string>
#include <vector>

#include "menu/menu_app.h"
#ifdef TUTOR_WITH_SERVE
#include "web/serve_main.h"
#endif

int main(int argc, char** argv) {
#ifdef TUTOR_WITH_SERVE
  if (argc >= 2 && std::string(argv[1]) == "serve") return web::serve_main(std::vector<std::string>(argv + 2, argv + argc));
#endif
  return menu_main(argc, argv);
}
