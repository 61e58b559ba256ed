// Breaking a text into lines for a screen of fixed width.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Lines of at most `width` characters, broken at spaces; a word longer than a line is cut.
std::vector<std::string> wrap_words(const std::string& text, int width);

}  // namespace platform
