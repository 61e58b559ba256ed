#include "shell/screen.h"

#include <stdexcept>

#ifdef SHELL_TEXT_SCREEN_BY_DEFAULT
#include "shell/text_screen.h"
#endif

namespace {
ShellScreen* installed = nullptr;
}

ShellScreen& shell_screen() {
  if (installed != nullptr) return *installed;
#ifdef SHELL_TEXT_SCREEN_BY_DEFAULT
  return text_screen();
#else
  throw std::logic_error("no screen installed for the shell");
#endif
}

void install_shell_screen(ShellScreen* screen) { installed = screen; }
