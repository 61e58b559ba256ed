// What reaches the terminal for the maths signs and for the PC's brown, one row a kind of
// terminal: its type (the real terminfo description), the locale it is used with, and the
// palette setting. The same decisions the terminal screen takes when it starts.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "platform/terminal/character_set.h"
#include "platform/terminal/cp437.h"
#include "platform/terminal/terminal_abilities.h"
#include "platform/terminal/terminal_style.h"

namespace platform {
namespace {

using Form = GlyphSent::Form;

struct Kind {
  const char* term;
  const char* lang;
  bool keep_own_palette;
  GlyphSent squared, root, plus_minus;
  int brown;       // the terminal colour of the problem boxes' brown background; -1: monochrome
  bool reverse;    // monochrome: the box shows in reverse video
  bool notice;     // the student is told about stand-ins
};

constexpr GlyphSent real(char32_t ch) { return {Form::character, ch}; }
constexpr GlyphSent line(char letter) { return {Form::line_drawing, static_cast<char32_t>(letter)}; }
constexpr GlyphSent stand_in(char ch) { return {Form::stand_in, static_cast<char32_t>(ch)}; }

const Kind kKinds[] = {
    // A desktop terminal: the real signs, the PC's brown from the 256 colours (af5f00).
    {"xterm-256color", "C.UTF-8", false, real(U'²'), real(U'√'), real(U'±'), 130, false, false},
    // SSH to a server without the client's locale: C.UTF-8 stands in, the signs stay.
    {"xterm-256color", "en_US.UTF-8", false, real(U'²'), real(U'√'), real(U'±'), 130, false, false},
    {"xterm-256color", "de_AT.utf8@euro", false, real(U'²'), real(U'√'), real(U'±'), 130, false, false},
    // The terminal's own palette kept: its colour 3.
    {"xterm-256color", "C.UTF-8", true, real(U'²'), real(U'√'), real(U'±'), 3, false, false},
    // Direct colour: the PC's brown exactly.
    {"xterm-direct", "C.UTF-8", false, real(U'²'), real(U'√'), real(U'±'), 0xAA5500, false, false},
    // Eight colours (xterm, the Linux console): the terminal's colour 3 is all there is.
    {"xterm", "C.UTF-8", false, real(U'²'), real(U'√'), real(U'±'), 3, false, false},
    {"linux", "C.UTF-8", false, real(U'²'), real(U'√'), real(U'±'), 3, false, false},
    // An ASCII locale: ± from the terminal's line drawing, stand-ins for ² and √ and a notice.
    {"xterm-256color", "C", false, stand_in('^'), stand_in('@'), line('g'), 130, false, true},
    {"vt100", "C", false, stand_in('^'), stand_in('@'), line('g'), -1, true, true},
    {"vt100", "POSIX", false, stand_in('^'), stand_in('@'), line('g'), -1, true, true},
    // No line drawing at all: ± too is a stand-in, never ncurses's '#'.
    {"sun", "C", false, stand_in('^'), stand_in('@'), stand_in('&'), -1, true, true},
    // A UTF-8 locale makes any terminal type show the signs.
    {"vt100", "C.UTF-8", false, real(U'²'), real(U'√'), real(U'±'), -1, true, false},
};

class TerminalKinds : public ::testing::Test {
 protected:
  void TearDown() override {
    unsetenv("LANG");
    std::setlocale(LC_CTYPE, "C");
  }
};

TEST_F(TerminalKinds, SignsAndBrownAsEachKindOfTerminalGetsThem) {
  unsetenv("LC_ALL");
  unsetenv("LC_CTYPE");
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(std::string(k.term) + ", LANG=" + k.lang + (k.keep_own_palette ? ", own palette" : ""));
    std::optional<TerminalAbilities> abilities = terminal_abilities_of(k.term);
    ASSERT_TRUE(abilities) << "no terminfo description (scripts/setup.sh installs ncurses-term)";
    setenv("LANG", k.lang, 1);
    use_character_type_from_environment();
    GlyphChooser glyphs = GlyphChooser::for_current_locale(abilities->line_drawing);
    EXPECT_EQ(glyphs.choose(cp437_to_unicode(0xFD), cp437_to_ascii(0xFD)), k.squared);
    EXPECT_EQ(glyphs.choose(cp437_to_unicode(0xFB), cp437_to_ascii(0xFB)), k.root);
    EXPECT_EQ(glyphs.choose(cp437_to_unicode(0xF1), cp437_to_ascii(0xF1)), k.plus_minus);
    const std::string notice = glyphs.stand_in_notice(80);
    EXPECT_EQ(!notice.empty(), k.notice) << notice;
    EXPECT_LE(notice.size(), 80u);

    Palette palette = choose_palette(abilities->colours, abilities->direct_colour, k.keep_own_palette);
    TerminalStyle box = terminal_style(0x6F, abilities->colours, false, palette);  // white on brown
    EXPECT_EQ(box.bg, k.brown);
    EXPECT_EQ(box.reverse, k.reverse);
  }
}

TEST_F(TerminalKinds, TheNoticeNamesOnlyTheStandInsInUse) {
  GlyphChooser ascii_with_lines([](char32_t) { return false; }, "gqx~");
  EXPECT_EQ(ascii_with_lines.stand_in_notice(80),
            " Signs shown as ^ squared, @ square root. Real signs: LANG=C.UTF-8 ");
  GlyphChooser bare([](char32_t) { return false; }, "");
  EXPECT_EQ(bare.stand_in_notice(80), " ^ squared, @ square root, & plus-minus, * times. Real signs: LANG=C.UTF-8 ");
  // Latin-1 has ², ± and ·, not √.
  GlyphChooser latin1([](char32_t ch) { return ch < 0x100; }, "");
  EXPECT_EQ(latin1.choose(U'²', cp437_to_ascii(0xFD)), real(U'²'));
  EXPECT_EQ(latin1.stand_in_notice(80), " Signs shown as @ square root. Real signs: LANG=C.UTF-8 ");
}

TEST(LocaleNames, Utf8IsRecognisedInEverySpelling) {
  for (const char* name : {"en_US.UTF-8", "C.utf8", "de_AT.utf8@euro", "fr_FR.Utf-8"}) EXPECT_TRUE(names_utf8(name)) << name;
  for (const char* name : {"C", "POSIX", "en_US", "en_US.ISO-8859-1", "", "ja_JP.eucJP"}) EXPECT_FALSE(names_utf8(name)) << name;
}

}  // namespace
}  // namespace platform
