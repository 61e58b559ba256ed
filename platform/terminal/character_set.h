// Which characters reach the terminal: the character type taken from the environment (a UTF-8
// locale asked for but not installed still gives UTF-8), and for each glyph the character itself,
// the terminal's line drawing, or a one-cell stand-in that cannot be read as something else.
#pragma once

#include <functional>
#include <string>

#include "platform/terminal/cp437.h"

namespace platform {

// True when a locale name such as "en_US.UTF-8" or "de_DE.utf8@euro" names the UTF-8 codeset.
bool names_utf8(const std::string& locale_name);

// Sets the character type (LC_CTYPE only: numbers keep printing the same way everywhere) from
// LC_ALL, LC_CTYPE or LANG. Where that locale is missing but asks for UTF-8, as when an SSH
// client sends LANG=en_US.UTF-8 to a server that has only C.UTF-8, C.UTF-8 stands in: the
// character type is all the terminal needs, and C.UTF-8 is always there. Returns the codeset
// in force ("UTF-8", "ANSI_X3.4-1968", ...).
std::string use_character_type_from_environment();

// What is sent for one glyph.
struct GlyphSent {
  enum class Form { character, line_drawing, stand_in };
  Form form = Form::character;
  // The character (Unicode), the alternate character set's letter, or the ASCII stand-in.
  char32_t ch = U' ';
  bool operator==(const GlyphSent&) const = default;
};

class GlyphChooser {
 public:
  // `encodable`: whether the character type can send a character; `line_drawing`: the letters
  // of the alternate character set the terminal draws (its "acsc" description).
  GlyphChooser(std::function<bool(char32_t)> encodable, std::string line_drawing);
  // For the character type in force: every character in UTF-8, else what it can encode.
  static GlyphChooser for_current_locale(std::string line_drawing);

  GlyphSent choose(char32_t unicode, AsciiGlyph fallback) const;
  // When some of the maths signs (², √, ±, ·) can only be stand-ins here: one line (at most
  // `width` cells, ASCII) saying what the stand-ins mean and how to get the real signs; else "".
  std::string stand_in_notice(int width) const;

 private:
  std::function<bool(char32_t)> encodable_;
  std::string line_drawing_;
};

}  // namespace platform
