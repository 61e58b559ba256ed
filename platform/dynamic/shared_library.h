// Libraries a presenter needs only now and then (SDL2 for a desktop window, libpng for
// screenshots) are opened when first used instead of linked: linked, their relocated data and
// their own dependencies would cost every session of the graphing program memory of its own, and
// a class server runs hundreds of them.
#pragma once

#include <span>
#include <string>

namespace platform {

// One function to look up: its name in the library and where its address goes.
struct LibrarySymbol {
  const char* name;
  void** address;
};

// Opens the library `soname` (for good) and fills in every symbol. False, with the reason in
// `error`, when the library is missing or lacks one of them; the addresses are then unusable.
bool open_shared_library(const char* soname, std::span<const LibrarySymbol> symbols, std::string* error);

}  // namespace platform
