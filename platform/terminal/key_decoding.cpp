#include "platform/terminal/key_decoding.h"

#include <curses.h>

#include <algorithm>

#include "platform/keycodes.h"
#include "platform/terminal/cp437.h"

namespace platform {

namespace {

int decode_function_key(int value) {
  for (int n = 1; n <= 12; ++n) {
    if (value == KEY_F(n)) return key::function_key(n);
  }
  switch (value) {
    case KEY_ENTER: return key::kEnter;
    case KEY_BACKSPACE: return key::kBackspace;
    case KEY_BTAB: return 256 + 15;  // Shift-Tab: scan code 15 on the PC
    case KEY_HOME:
    case KEY_A1: return key::kHome;
    case KEY_UP: return key::kUp;
    case KEY_PPAGE:
    case KEY_A3: return key::kPgUp;
    case KEY_LEFT: return key::kLeft;
    case KEY_RIGHT: return key::kRight;
    case KEY_END:
    case KEY_C1: return key::kEnd;
    case KEY_DOWN: return key::kDown;
    case KEY_NPAGE:
    case KEY_C3: return key::kPgDn;
    case KEY_IC: return key::kIns;
    case KEY_DC: return key::kDel;
    default: return key::kUnknown;
  }
}

int decode_character(int ch) {
  switch (ch) {
    case '\r':
    case '\n': return key::kEnter;
    case 0x7F:
    case 0x08: return key::kBackspace;
    default: break;
  }
  // Control characters are the PC's Ctrl-letter codes (Ctrl-C is 3: the terminal is raw).
  // NUL (Ctrl-Space) has no plain code, and the reader never returns 0.
  if (ch > 0 && ch < 0x20) return ch;
  if (ch < 0x7F) return ch > 0 ? ch : key::kUnknown;
  // C1 controls are not characters anyone types.
  if (ch < 0xA0) return key::kUnknown;
  int code = unicode_to_cp437(static_cast<char32_t>(ch));
  if (code > 0) return code;
  return ch <= 0x10FFFF ? key::unshowable(static_cast<char32_t>(ch)) : key::kUnknown;
}

}  // namespace

int decode_key(bool function_key, int value) {
  return function_key ? decode_function_key(value) : decode_character(value);
}

void define_alternative_key_sequences() {
  struct Sequence {
    const char* bytes;
    int key;
  };
  static const Sequence kSequences[] = {
      {"\033[A", KEY_UP},      {"\033[B", KEY_DOWN},    {"\033[C", KEY_RIGHT},   {"\033[D", KEY_LEFT},
      {"\033OA", KEY_UP},      {"\033OB", KEY_DOWN},    {"\033OC", KEY_RIGHT},   {"\033OD", KEY_LEFT},
      {"\033[H", KEY_HOME},    {"\033[F", KEY_END},     {"\033OH", KEY_HOME},    {"\033OF", KEY_END},
      {"\033[1~", KEY_HOME},   {"\033[4~", KEY_END},    {"\033[7~", KEY_HOME},   {"\033[8~", KEY_END},
      {"\033[2~", KEY_IC},     {"\033[3~", KEY_DC},     {"\033[5~", KEY_PPAGE},  {"\033[6~", KEY_NPAGE},
      {"\033OP", KEY_F(1)},    {"\033OQ", KEY_F(2)},    {"\033OR", KEY_F(3)},    {"\033OS", KEY_F(4)},
      {"\033[11~", KEY_F(1)},  {"\033[12~", KEY_F(2)},  {"\033[13~", KEY_F(3)},  {"\033[14~", KEY_F(4)},
      {"\033[15~", KEY_F(5)},  {"\033[17~", KEY_F(6)},  {"\033[18~", KEY_F(7)},  {"\033[19~", KEY_F(8)},
      {"\033[20~", KEY_F(9)},  {"\033[21~", KEY_F(10)}, {"\033[23~", KEY_F(11)}, {"\033[24~", KEY_F(12)},
      {"\033[[A", KEY_F(1)},   {"\033[[B", KEY_F(2)},   {"\033[[C", KEY_F(3)},   {"\033[[D", KEY_F(4)},
      {"\033[[E", KEY_F(5)},   {"\033OM", KEY_ENTER},
      // Alt-1 and Alt-0 for terminals that keep F1 and F10 for their own help and menu bar. A
      // terminal sends Alt-digit as Esc and the digit at once; within the Esc delay only a
      // sequence can arrive, so an Esc pressed by hand and then a digit stay two keys.
      {"\0331", KEY_F(1)},     {"\0330", KEY_F(10)},
  };
  for (const Sequence& s : kSequences) {
    if (key_defined(s.bytes) == 0) define_key(s.bytes, s.key);
  }
}

namespace {

// The length of the UTF-8 character starting with `lead`, or 0 for a byte that starts none.
size_t utf8_length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

std::vector<InputEvent> split_input(const std::string& bytes, bool utf8,
                                    const std::function<int(const std::string&)>& known) {
  // No key sequence is longer than this.
  constexpr size_t kLongestSequence = 8;
  std::vector<InputEvent> events;
  size_t at = 0;
  while (at < bytes.size()) {
    auto byte = static_cast<unsigned char>(bytes[at]);
    if (byte == 0x1B) {
      int code = 0;
      size_t length = std::min(kLongestSequence, bytes.size() - at);
      for (; length >= 2; --length) {
        code = known(bytes.substr(at, length));
        if (code > 0) break;
      }
      if (length >= 2) {
        events.push_back({true, code});
        at += length;
        continue;
      }
    }
    size_t length = utf8 ? utf8_length(byte) : 0;
    if (length > 1 && at + length <= bytes.size()) {
      char32_t ch = byte & (0x7F >> length);
      bool whole = true;
      for (size_t i = 1; i < length; ++i) {
        auto next = static_cast<unsigned char>(bytes[at + i]);
        whole = whole && (next & 0xC0) == 0x80;
        ch = ch << 6 | (next & 0x3F);
      }
      if (whole) {
        events.push_back({false, static_cast<int>(ch)});
        at += length;
        continue;
      }
    }
    events.push_back({false, byte});
    ++at;
  }
  return events;
}

}  // namespace platform
