// UTF-8, the encoding of names and texts outside the screen, to and from code points.
#pragma once

#include <string>

namespace platform {

// The code points of `text`; a byte that is not part of well-formed UTF-8 stands for itself.
std::u32string code_points(const std::string& text);
// `cp` appended to `out` in UTF-8.
void append_utf8(std::string& out, char32_t cp);

}  // namespace platform
