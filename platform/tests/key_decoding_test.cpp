/*
 * Feeds decode_key rows of input and compares the program's key code that comes back. The flag
 * passed with each value matters because the two number ranges overlap: a curses key code such as
 * KEY_DOWN is also a valid Unicode code point. One test covers each reading of the value.
 */
#include "platform/terminal/key_decoding.h"

#include <curses.h>
#include <gtest/gtest.h>

#include "platform/keycodes.h"

namespace platform {
namespace {

struct KeyCase {
  // True reads value as a curses KEY_ code, false as a character's code point.
  bool function_key;
  int value;
  int expected;
};

// Keypad corners join the plain keys (KEY_A1 is Home, KEY_C3 is PgDn), and curses keys the program
// has no code for, such as F13 or the mouse, must come back as kUnknown.
TEST(DecodeKey, NcursesKeyCodes) {
  const KeyCase cases[] = {
      {true, KEY_F(1), key::kF1},       {true, KEY_F(2), key::kF2},      {true, KEY_F(10), key::kF10},
      {true, KEY_F(11), key::kF11},     {true, KEY_F(12), key::kF12},    {true, KEY_F(13), key::kUnknown},
      {true, KEY_UP, key::kUp},         {true, KEY_DOWN, key::kDown},    {true, KEY_LEFT, key::kLeft},
      {true, KEY_RIGHT, key::kRight},   {true, KEY_HOME, key::kHome},    {true, KEY_END, key::kEnd},
      {true, KEY_PPAGE, key::kPgUp},    {true, KEY_NPAGE, key::kPgDn},   {true, KEY_IC, key::kIns},
      {true, KEY_DC, key::kDel},        {true, KEY_ENTER, key::kEnter},  {true, KEY_BACKSPACE, key::kBackspace},
      {true, KEY_A1, key::kHome},       {true, KEY_C3, key::kPgDn},      {true, KEY_BTAB, 256 + 15},
      {true, KEY_MOUSE, key::kUnknown}, {true, KEY_B2, key::kUnknown},
  };
  for (const KeyCase& c : cases) EXPECT_EQ(decode_key(c.function_key, c.value), c.expected) << c.value;
}

// Characters arrive as Unicode and leave as code page 437, so 0xE9 becomes 0x82, while the control
// character 0x85 is unknown even though that number is a valid code page code.
TEST(DecodeKey, Characters) {
  const KeyCase cases[] = {
      {false, '\r', key::kEnter}, {false, '\n', key::kEnter},     {false, 27, key::kEsc},
      {false, 127, key::kBackspace}, {false, 8, key::kBackspace}, {false, '\t', key::kTab},
      {false, 3, 3},              // Ctrl-C is an ordinary key
      {false, 1, 1},              {false, 'a', 'a'},              {false, ' ', ' '},
      {false, '~', '~'},          {false, 0, key::kUnknown},      {false, 0x85, key::kUnknown},
      {false, 0xE9, 0x82},        // e acute: its code page 437 code
      {false, 0xB2, 0xFD},        {false, 0x3C0, 0xE3},           // superscript two, pi
      {false, 0x20AC, key::unshowable(0x20AC)}, {false, 0x4E2D, key::unshowable(0x4E2D)},
  };
  for (const KeyCase& c : cases) EXPECT_EQ(decode_key(c.function_key, c.value), c.expected) << c.value;
}

}  // namespace
}  // namespace platform
