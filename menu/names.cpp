#include "menu/names.h"

#include <algorithm>
#include <cstdint>

#include "shell/student_name.h"

namespace {

// UTF-8 to code points; a byte that is no UTF-8 stands for itself.
std::u32string code_points(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    char32_t cp = extra <= 0 ? b : b & (0x3F >> extra);
    bool ok = extra >= 0;
    for (int k = 1; ok && k <= extra; ++k) {
      if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) ok = false;
      else cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    if (!ok) {
      out.push_back(b);
      ++i;
    } else {
      out.push_back(cp);
      i += static_cast<size_t>(extra) + 1;
    }
  }
  return out;
}

void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Lower case of the letters a name can hold: ASCII, Latin-1 and the Greek of code page 437.
char32_t lower(char32_t cp) {
  if (cp >= 'A' && cp <= 'Z') return cp + 32;
  if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 32;
  if (cp >= 0x391 && cp <= 0x3A9 && cp != 0x3A2) return cp + 32;
  return cp;
}

// The plain letter under an accent, for sorting ("" for none): Latin-1's letters.
const char* base_letter(char32_t cp) {
  static const char* const kLatin1[64] = {
      "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",  // C0..CF
      "d", "n", "o", "o", "o", "o", "o", nullptr, "o", "u", "u", "u", "u", "y", "th", "ss",  // D0..DF
      "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",  // E0..EF
      "d", "n", "o", "o", "o", "o", "o", nullptr, "o", "u", "u", "u", "u", "y", "th", "y",  // F0..FF
  };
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

std::string folded_case(const std::string& name) {
  std::string out;
  for (char32_t cp : code_points(name)) append_utf8(out, lower(cp));
  return out;
}

std::string sort_key(const std::string& name) {
  std::string out;
  for (char32_t cp : code_points(name)) {
    cp = lower(cp);
    if (const char* base = base_letter(cp))
      out += base;
    else
      append_utf8(out, cp);
  }
  return out;
}

bool name_before(const std::string& a, const std::string& b) {
  std::string ka = sort_key(a), kb = sort_key(b);
  return ka != kb ? ka < kb : a < b;
}

void sort_names(std::vector<std::string>& names) { std::sort(names.begin(), names.end(), name_before); }
