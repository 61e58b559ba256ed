// topic61's first screen as each kind of terminal gets it, end to end: the squared sign of its
// equations and the brown of its problem boxes, and the notice where the signs are stand-ins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/pty/pty_terminal.h"
#include "tests/pty/student_folder.h"

#ifdef TOPIC61_PATH

namespace {

struct Kind {
  const char* name;
  std::vector<std::string> env;
  const char* squared;  // as the equation row shows it, e.g. "x² = 49"
  int brown;            // the box's background colour number; -2: a 24-bit colour
  bool notice;
};

void PrintTo(const Kind& k, std::ostream* out) { *out << k.name; }

class TerminalKind : public StudentFolderTest<::testing::TestWithParam<Kind>> {};

TEST_P(TerminalKind, SignsColoursAndNotice) {
  auto term = start_program({TOPIC61_PATH, "Ann", "1", "1"}, 1234567, GetParam().env);
  ASSERT_TRUE(term->wait_for_text("Press [Esc] to quit.")) << term->screen_text();
  ASSERT_TRUE(term->wait_idle());
  EXPECT_NE(term->row_text(7).find(GetParam().squared), std::string::npos) << term->screen_text();
  EXPECT_EQ(term->cell(7, 8).bg, GetParam().brown);
  const bool notice = term->row_text(23).find("Signs shown as ^ squared") != std::string::npos;
  EXPECT_EQ(notice, GetParam().notice) << term->row_text(23);
  term->press(pty::keys::kF2);  // any key takes the notice away
  EXPECT_EQ(term->row_text(23).find("Signs shown"), std::string::npos) << term->row_text(23);
  term->press(pty::keys::kEsc);
  term->press(pty::keys::kEsc);
  EXPECT_EQ(term->wait_exit(), 0);
}

const Kind kKinds[] = {
    {"Xterm256Utf8", {"TERM=xterm-256color", "LANG=C.UTF-8"}, "\xC2\xB2 = ", 130, false},
    {"MissingUtf8Locale", {"TERM=xterm-256color", "LANG=en_US.UTF-8"}, "\xC2\xB2 = ", 130, false},
    {"OwnPalette", {"TERM=xterm-256color", "LANG=C.UTF-8", "ALGEBRA_TUTOR_PALETTE=terminal"}, "\xC2\xB2 = ", 3, false},
    {"DirectColour", {"TERM=xterm-direct", "LANG=C.UTF-8"}, "\xC2\xB2 = ", -2, false},
    {"EightColours", {"TERM=xterm", "LANG=C.UTF-8"}, "\xC2\xB2 = ", 3, false},
    {"Ascii", {"TERM=xterm-256color", "LANG=C"}, "^ = ", 130, true},
    {"Vt100Ascii", {"TERM=vt100", "LANG=C"}, "^ = ", -1, true},
};
INSTANTIATE_TEST_SUITE_P(Kinds, TerminalKind, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// A palette setting that means nothing is refused before the terminal is touched.
TEST(TerminalSetting, AnUnknownPaletteIsRefusedWithAMessage) {
  pty::Options options;
  options.argv = {TOPIC61_PATH, "Ann", "1", "1"};
  options.env.push_back("ALGEBRA_TUTOR_PALETTE=ega");
  pty::PtyTerminal term(options);
  EXPECT_EQ(term.wait_exit(), 1);
  EXPECT_TRUE(term.contains("ALGEBRA_TUTOR_PALETTE must be pc or terminal, not \"ega\"")) << term.screen_text();
}

}  // namespace

#endif
