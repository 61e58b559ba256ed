/*
 * Converts names and texts between UTF-8 and code page 437, where one byte is one screen column.
 * screen_name is strict: it decodes, then checks length and characters, and gives a reason for
 * each refusal. utf8_name goes the other way, and screen_text accepts anything, putting "?" for
 * what it cannot show.
 */
#include "shell/student_name.h"

#include "platform/terminal/cp437.h"
#include "platform/utf8.h"
#include "shell/arith.h"
#include "shell/shell.h"

namespace {

constexpr const char* kNotOneWord = "the student's name must be one word without blanks or control characters";

// The name in code page 437 when it is UTF-8 (`unshowable` set to the first character that has
// no place there), or nothing when it is not UTF-8.
std::optional<std::string> decode_utf8(const std::string& s, std::string* unshowable) {
  std::string out;
  for (size_t at = 0; at < s.size();) {
    const size_t from = at;
    long cp = platform::next_code_point(s, at);
    // One bad sequence makes the whole name count as not UTF-8, and the caller then takes its
    // bytes as they are.
    if (cp < 0) return std::nullopt;
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
      continue;
    }
    // The letters and signs of the upper half (0xFF is a blank, the lower symbols are controls).
    int code = platform::unicode_to_cp437(static_cast<char32_t>(cp));
    // next_code_point has moved `at` past the character, so the bytes from `from` up to it are the
    // ones to quote in the message.
    if ((code < 0x80 || code == 0xFF) && unshowable->empty()) *unshowable = s.substr(from, at - from);
    out.push_back(static_cast<char>(code));
  }
  return out;
}

}  // namespace

std::optional<std::string> screen_name(const std::string& given, std::string* why) {
  std::string unshowable;
  std::optional<std::string> shown = decode_utf8(given, &unshowable);
  if (!shown) shown = given;
  if (shown->empty()) {
    *why = "the student's name is empty";
  } else if (shown->size() > kMaxNameLength) {
    *why = format("the student's name \"%s\" is longer than %d characters", given.c_str(), kMaxNameLength);
  } else if (!unshowable.empty()) {
    *why = format("the student's name \"%s\" holds \"%s\", a character the screen cannot show", given.c_str(),
                  unshowable.c_str());
  } else {
    // Unsigned, since with a signed char the bytes from 0x80 up would be negative and pass for
    // control characters.
    for (unsigned char ch : *shown) {
      if (ch <= ' ' || ch == 0x7F) {
        *why = kNotOneWord;
        return std::nullopt;
      }
    }
    return shown;
  }
  return std::nullopt;
}

std::string utf8_name(const std::string& screen) {
  std::string out;
  for (unsigned char ch : screen) {
    platform::append_utf8(out, ch < 0x80 ? ch : platform::cp437_to_unicode(ch));
  }
  return out;
}

std::string screen_text(const std::string& utf8) {
  std::string out;
  for (size_t at = 0; at < utf8.size();) {
    long cp = platform::next_code_point(utf8, at);
    if (cp < 0) {
      // Moves on by a byte so that a bad sequence cannot stall the loop.
      ++at;
      cp = '?';
    }
    // Control characters, line ends included, also become "?".
    int code = cp < 0x20 || cp == 0x7F ? '?'
               : cp < 0x80             ? static_cast<int>(cp)
                                       : platform::unicode_to_cp437(static_cast<char32_t>(cp));
    out.push_back(static_cast<char>(code > 0 ? code : '?'));
  }
  return out;
}
