// Bytes read from the terminal before the screen started (while it was asked what it can do):
// the terminal's answers taken out, the rest split into the keys ncurses would have reported.
#include <curses.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/sixel/terminal_probe.h"
#include "platform/terminal/key_decoding.h"

namespace platform {
namespace {

TEST(EarlyInput, TheTerminalsAnswersAreTakenOutAndTheTypingKept) {
  EXPECT_EQ(without_terminal_answers("\x1b[6;20;10t\x1b[?62;4;22c"), "");
  EXPECT_EQ(without_terminal_answers("a\x1b[6;20;10tb\x1b[?1;2cc"), "abc");
  EXPECT_EQ(without_terminal_answers("\x03\x1b\x1b[B\r"), "\x03\x1b\x1b[B\r");  // keys only
  EXPECT_EQ(without_terminal_answers("\x1b[?62;4"), "\x1b[?62;4");  // no answer until it is whole
}

TEST(EarlyInput, BytesSplitIntoTheKeysNcursesKnows) {
  const std::map<std::string, int> sequences = {{"\x1b[B", KEY_DOWN}, {"\x1bOP", KEY_F(1)}, {"\x1b[21~", KEY_F(10)}, {"\x1b" "1", KEY_F(1)}};
  auto known = [&](const std::string& s) {
    auto it = sequences.find(s);
    return it == sequences.end() ? 0 : it->second;
  };
  using E = InputEvent;
  EXPECT_EQ(split_input("\x03\x1b\x1b[B\r", true, known),
            (std::vector<E>{{false, 3}, {false, 27}, {true, KEY_DOWN}, {false, '\r'}}));
  EXPECT_EQ(split_input("\x1b[21~\x1bOPx\x1b" "1", true, known),
            (std::vector<E>{{true, KEY_F(10)}, {true, KEY_F(1)}, {false, 'x'}, {true, KEY_F(1)}}));
  // A UTF-8 character is one event in a UTF-8 locale, its bytes otherwise; a broken one is bytes.
  EXPECT_EQ(split_input("\xc3\xa9", true, known), (std::vector<E>{{false, 0xE9}}));
  EXPECT_EQ(split_input("\xc3\xa9", false, known), (std::vector<E>{{false, 0xC3}, {false, 0xA9}}));
  EXPECT_EQ(split_input("\xc3x", true, known), (std::vector<E>{{false, 0xC3}, {false, 'x'}}));
  // An unknown sequence stays its bytes, a lone Esc is Esc.
  EXPECT_EQ(split_input("\x1b[Z", true, known), (std::vector<E>{{false, 27}, {false, '['}, {false, 'Z'}}));
}

}  // namespace
}  // namespace platform
