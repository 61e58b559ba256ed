// Radicals on a text screen take two lines: the formula, and above it a bar line whose
// underscores stand over each radicand. Texts are code page 437 bytes.
#pragma once

#include <string>

inline constexpr char kSquared = '\xFD';
inline constexpr char kPlusMinus = '\xF1';
inline constexpr char kRoot = '\xFB';
inline constexpr char kDot = '\xFA';
// The fraction bar under a numerator such as "-5 ± 2√3".
inline constexpr const char* kFractionBar = "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4";

// Turns a formula line into its bar line, in place and keeping its length: every character
// becomes a space, except the characters after each root sign up to the next space or the end
// of the line, which become underscores.
void overbar_line(std::string& line);
std::string overbar(std::string line);
