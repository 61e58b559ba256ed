// UTF-8, the encoding of names and texts outside the screen, to and from code points.
#pragma once

#include <string>

namespace platform {

// The code point that starts at byte `at` of `text`, with `at` moved past it; -1 (and `at` left
// alone) when the bytes there are not well-formed UTF-8 (an overlong form, a surrogate, a cut
// sequence).
long next_code_point(const std::string& text, size_t& at);
// The code points of `text`; a byte that is not part of well-formed UTF-8 stands for itself.
std::u32string code_points(const std::string& text);
// Whether the whole of `text` is well-formed UTF-8.
bool valid_utf8(const std::string& text);
// `cp` appended to `out` in UTF-8.
void append_utf8(std::string& out, char32_t cp);

}  // namespace platform
