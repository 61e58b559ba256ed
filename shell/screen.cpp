/*
 * Holds the pointer to the shell's current screen without owning it; use before installation
 * throws.
 */
#include "shell/screen.h"

#include <stdexcept>

namespace {
ShellScreen* installed = nullptr;
}

ShellScreen& shell_screen() {
  if (installed == nullptr) throw std::logic_error("no screen installed for the shell");
  return *installed;
}

void install_shell_screen(ShellScreen* screen) { installed = screen; }
