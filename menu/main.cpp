#include "menu/menu_app.h"

int main(int argc, char** argv) { return menu_main(argc, argv); }
