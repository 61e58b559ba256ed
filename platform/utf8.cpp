/*
 * Converts UTF-8 by hand in both directions. The strict decoder next_code_point serves the
 * validity check and the lenient conversion alike, so both agree on what is well-formed.
 */
#include "platform/utf8.h"

namespace platform {

long next_code_point(const std::string& s, size_t& at) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char lead = byte(at);
  int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
  if (extra < 0 || at + static_cast<size_t>(extra) >= s.size()) return -1;
  // The lead byte holds fewer value bits as the sequence grows: for E2 82 AC the mask is 0x3F >>
  // 2, which leaves 2, and the loop then makes 0x82 and 0x20AC.
  long cp = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    if ((byte(at + k) & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (byte(at + k) & 0x3F);
  }
  static const long kLeast[] = {0, 0x80, 0x800, 0x10000};
  // The table is indexed by the number of continuation bytes: C0 80 decodes to 0, less than 0x80,
  // and is refused as overlong.
  if (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
  at += static_cast<size_t>(extra) + 1;
  return cp;
}

std::u32string code_points(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    long cp = next_code_point(s, i);
    // A failed decode leaves the index alone, so it must be stepped here or the loop would never
    // end.
    if (cp < 0) cp = static_cast<unsigned char>(s[i++]);
    out.push_back(static_cast<char32_t>(cp));
  }
  return out;
}

bool valid_utf8(const std::string& s) {
  for (size_t i = 0; i < s.size();)
    if (next_code_point(s, i) < 0) return false;
  return true;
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

}  // namespace platform
