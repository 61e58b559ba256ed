/*
 * Loads a library at run time and fills the caller's table of addresses from it, reporting the
 * first failure.
 */
#include "platform/dynamic/shared_library.h"

#include <dlfcn.h>

namespace platform {

bool open_shared_library(const char* soname, std::span<const LibrarySymbol> symbols, std::string* error) {
  // RTLD_NOW makes references that cannot be resolved fail here, not at some later call.
  void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    *error = std::string(soname) + " is not installed (" + dlerror() + ")";
    return false;
  }
  for (const LibrarySymbol& symbol : symbols) {
    *symbol.address = dlsym(handle, symbol.name);
    if (*symbol.address == nullptr) {
      *error = std::string("the installed ") + soname + " is too old: it has no " + symbol.name;
      dlclose(handle);
      return false;
    }
  }
  return true;
}

}  // namespace platform
