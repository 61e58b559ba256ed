#include "platform/window/sdl_library.h"

#include <dlfcn.h>

namespace platform {

namespace {
SdlLibrary library;
bool opened = false;
}  // namespace

const SdlLibrary* open_sdl_library(std::string* error) {
  if (opened) return &library;
  void* handle = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // Recommended, not required, by the package: a server without a desktop goes without it.
    *error = std::string("SDL2 is not installed (") + dlerror() +
             "); install libsdl2-2.0-0 for a window, or run the program in a terminal";
    return nullptr;
  }
  SdlLibrary found;
  bool complete = true;
#define TUTOR_SDL_LOOKUP(name)                                                               \
  found.name = reinterpret_cast<decltype(found.name)>(dlsym(handle, "SDL_" #name));         \
  complete = complete && found.name != nullptr;
  TUTOR_SDL_FUNCTIONS(TUTOR_SDL_LOOKUP)
#undef TUTOR_SDL_LOOKUP
  if (!complete) {
    *error = "the installed SDL2 is too old for the window";
    dlclose(handle);
    return nullptr;
  }
  library = found;
  opened = true;
  return &library;
}

const SdlLibrary& sdl() { return library; }

}  // namespace platform
