/*
 * Checks, prints, compares and sorts students' names. Case folding and sort keys decode the UTF-8
 * name, map each code point through small fixed tables and encode it again; printable decodes too,
 * but escapes instead of mapping. Letters outside those tables pass through unchanged.
 */
#include "menu/names.h"

#include <algorithm>
#include <cstdint>

#include "platform/utf8.h"
#include "shell/arith.h"
#include "shell/student_name.h"

namespace {

// Lower case of the letters a name can hold: ASCII, Latin-1 and the Greek of code page 437.
char32_t lower(char32_t cp) {
  if (cp >= 'A' && cp <= 'Z') return cp + 32;
  // É (C9) becomes é (E9). D7 is the multiplication sign, which has no lower case, and the range
  // stops before DF, ß, which is lower case already.
  if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 32;
  // 3A2 is an unassigned gap among the Greek capitals.
  if (cp >= 0x391 && cp <= 0x3A9 && cp != 0x3A2) return cp + 32;
  return cp;
}

// The plain letter under an accent, for sorting ("" for none): Latin-1's letters.
const char* base_letter(char32_t cp) {
  static const char* const kLatin1[64] = {
      "a", "a", "a", "a", "a", "a", "ae", "c",     "e", "e", "e", "e", "i", "i", "i",  "i",   // C0..CF
      "d", "n", "o", "o", "o", "o", "o",  nullptr, "o", "u", "u", "u", "u", "y", "th", "ss",  // D0..DF
      "a", "a", "a", "a", "a", "a", "ae", "c",     "e", "e", "e", "e", "i", "i", "i",  "i",   // E0..EF
      "d", "n", "o", "o", "o", "o", "o",  nullptr, "o", "u", "u", "u", "u", "y", "th", "y",   // F0..FF
  };
  // é is E9, index 41, which gives "e". The signs at D7 and F7 give null, so sort_key keeps them
  // as they are.
  if (cp >= 0xC0 && cp <= 0xFF) return kLatin1[cp - 0xC0];
  return nullptr;
}

}  // namespace

std::optional<std::string> name_problem(const std::string& name) {
  std::string why;
  if (!screen_name(name, &why)) return why;
  // The name is a folder of its own under students/: nothing that climbs out or hides.
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
    return std::string("the student's name must not hold \"/\" or \"\\\"");
  if (name[0] == '.') return std::string("the student's name must not start with \".\"");
  return std::nullopt;
}

namespace {

bool control(long cp) {
  return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0) || (cp >= 0x200B && cp <= 0x200F) ||
         (cp >= 0x2028 && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069) || cp == 0xFEFF;
}

}  // namespace

std::string printable(const std::string& text) {
  std::string out;
  for (size_t at = 0; at < text.size();) {
    const size_t from = at;
    long cp = platform::next_code_point(text, at);
    if (cp < 0) {
      out += format("\\x%02X", static_cast<unsigned char>(text[at++]));
    } else if (cp == '\\') {
      // Doubled so that a backslash typed in a name cannot be mistaken for an escape written here.
      out += "\\\\";
    } else if (control(cp)) {
      out += cp < 0x80 ? format("\\x%02X", static_cast<int>(cp)) : format("\\u%04X", static_cast<int>(cp));
    } else {
      out.append(text, from, at - from);
    }
  }
  return out;
}

std::string folded_case(const std::string& name) {
  std::string out;
  for (char32_t cp : platform::code_points(name)) platform::append_utf8(out, lower(cp));
  return out;
}

std::string sort_key(const std::string& name) {
  std::string out;
  for (char32_t cp : platform::code_points(name)) {
    // Folded before the lookup, so letters without a base, such as the Greek ones, lose their case
    // too.
    cp = lower(cp);
    if (const char* base = base_letter(cp))
      out += base;
    else
      platform::append_utf8(out, cp);
  }
  return out;
}

bool name_before(const std::string& a, const std::string& b) {
  std::string ka = sort_key(a), kb = sort_key(b);
  // "Zoe" and "Zoë" share the key "zoe", so their bytes decide; only identical names compare as
  // equal.
  return ka != kb ? ka < kb : a < b;
}

void sort_names(std::vector<std::string>& names) { std::sort(names.begin(), names.end(), name_before); }
