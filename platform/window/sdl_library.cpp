#include "platform/window/sdl_library.h"

#include <vector>

#include "platform/dynamic/shared_library.h"

namespace platform {

namespace {
SdlLibrary library;
bool opened = false;
}  // namespace

const SdlLibrary* open_sdl_library(std::string* error) {
  if (opened) return &library;
  SdlLibrary found;
  const std::vector<LibrarySymbol> symbols = {
#define TUTOR_SDL_SYMBOL(name) {"SDL_" #name, reinterpret_cast<void**>(&found.name)},
      TUTOR_SDL_FUNCTIONS(TUTOR_SDL_SYMBOL)
#undef TUTOR_SDL_SYMBOL
  };
  std::string why;
  if (!open_shared_library("libSDL2-2.0.so.0", symbols, &why)) {
    // Recommended, not required, by the package: a server without a desktop goes without it.
    *error = "SDL2 cannot be used: " + why + "; install libsdl2-2.0-0 for a window, or run the program in a terminal";
    return nullptr;
  }
  library = found;
  opened = true;
  return &library;
}

const SdlLibrary& sdl() { return library; }

}  // namespace platform
