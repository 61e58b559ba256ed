// The student's name: one word of 1 to 10 characters, as the launching menu types it and the
// programs take it. It arrives as UTF-8 and is shown in code page 437, one byte a character;
// files keep it as it was given.
#pragma once

#include <optional>
#include <string>

// The name as the screen shows it, or nothing (with the reason in `why`) when it is no name:
// empty, longer than 10 characters, a blank or control character, or a character code page 437
// cannot show. Bytes that are not UTF-8 are taken one for one, as the programs always did.
std::optional<std::string> screen_name(const std::string& given, std::string* why);

// A name typed on the screen (code page 437 bytes) as UTF-8, for files and command lines.
std::string utf8_name(const std::string& screen);

// Any UTF-8 text in code page 437 for the screen; a character it cannot show becomes "?".
std::string screen_text(const std::string& utf8);
