#include "platform/terminal/cp437.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <cwctype>
#include <set>

namespace platform {
namespace {

TEST(Cp437, EveryCodeIsOnePrintableCellAndOnlyTheTwoBlanksShareAGlyph) {
  // iswprint and wcwidth answer by the current LC_CTYPE, so without a UTF-8 locale the non-ASCII
  // glyphs could not be judged.
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  std::set<char32_t> seen;
  for (int code = 0; code < 256; ++code) {
    char32_t ch = cp437_to_unicode(static_cast<uint8_t>(code));
    EXPECT_TRUE(std::iswprint(static_cast<wint_t>(ch))) << "code " << code;
    EXPECT_EQ(wcwidth(static_cast<wchar_t>(ch)), 1) << "code " << code;
    // Code 0x00 is left out because it gives the same space as 0x20. 0xFF stays in, as its
    // no-break space U+00A0 is a different character.
    if (code != 0x00) {
      EXPECT_TRUE(seen.insert(ch).second) << "code " << code << " repeats a glyph";
    }
  }
  // The locale belongs to the whole process, so later tests would otherwise inherit this one.
  std::setlocale(LC_CTYPE, "C");
}

TEST(Cp437, KnownGlyphs) {
  const std::pair<uint8_t, char32_t> cases[] = {
      {0x00, U' '},      {0x20, U' '},      {0x41, U'A'},      {0x7E, U'~'},      {0x01, U'\u263A'},
      {0x07, U'\u2022'}, {0x0D, U'\u266A'}, {0x18, U'\u2191'}, {0x19, U'\u2193'}, {0x1A, U'\u2192'},
      {0x1B, U'\u2190'}, {0x7F, U'\u2302'}, {0x80, U'\u00C7'}, {0xB3, U'\u2502'}, {0xBA, U'\u2551'},
      {0xC4, U'\u2500'}, {0xCD, U'\u2550'}, {0xC9, U'\u2554'}, {0xD5, U'\u2552'}, {0xBE, U'\u255B'},
      {0xD8, U'\u256A'}, {0xE3, U'\u03C0'}, {0xF1, U'\u00B1'}, {0xFA, U'\u00B7'}, {0xFB, U'\u221A'},
      {0xFD, U'\u00B2'}, {0xFE, U'\u25A0'}, {0xFF, U'\u00A0'},
  };
  for (auto [code, glyph] : cases) EXPECT_EQ(cp437_to_unicode(code), glyph) << "code " << int(code);
}

TEST(Cp437, ReverseLookupFindsEveryCodeButTheBlankControlCode) {
  // Starts at 1 because 0x00 cannot make the round trip: it becomes a space, and a space comes
  // back as 0x20.
  for (int code = 1; code < 256; ++code) {
    EXPECT_EQ(unicode_to_cp437(cp437_to_unicode(static_cast<uint8_t>(code))), code);
  }
  EXPECT_EQ(unicode_to_cp437(U' '), 0x20);
  EXPECT_EQ(unicode_to_cp437(U'\u20AC'), -1);  // euro sign
  EXPECT_EQ(unicode_to_cp437(U'\u00E3'), -1);  // a with tilde
}

TEST(Cp437Ascii, EveryStandInIsPrintableAscii) {
  for (int code = 0; code < 256; ++code) {
    AsciiGlyph g = cp437_to_ascii(static_cast<uint8_t>(code));
    EXPECT_GE(g.ascii, 0x20) << "code " << code;
    EXPECT_LE(g.ascii, 0x7E) << "code " << code;
    // Printable ASCII stands for itself and has no alternate-set letter, so ordinary text is never
    // drawn as line pieces.
    if (code >= 0x20 && code < 0x7F) {
      EXPECT_EQ(g.ascii, code);
      EXPECT_EQ(g.acs, 0);
    }
  }
}

TEST(Cp437Ascii, FramesOfEveryStyleBecomeLineDrawing) {
  // vertical, horizontal, top-left, top-right, bottom-left, bottom-right of the three frame styles
  const uint8_t styles[3][6] = {{0xBA, 0xCD, 0xC9, 0xBB, 0xC8, 0xBC},
                                {0xB3, 0xC4, 0xDA, 0xBF, 0xC0, 0xD9},
                                {0xB3, 0xCD, 0xD5, 0xB8, 0xD4, 0xBE}};
  const char acs[6] = {'x', 'q', 'l', 'k', 'm', 'j'};
  const char ascii[6] = {'|', '-', '+', '+', '+', '+'};
  for (const auto& style : styles) {
    for (int i = 0; i < 6; ++i) {
      AsciiGlyph g = cp437_to_ascii(style[i]);
      EXPECT_EQ(g.acs, acs[i]) << "code " << int(style[i]);
      if (i != 1) {
        EXPECT_EQ(g.ascii, ascii[i]) << "code " << int(style[i]);
      }
    }
  }
  EXPECT_EQ(cp437_to_ascii(0xC5).acs, 'n');  // cross
  EXPECT_EQ(cp437_to_ascii(0xCD).ascii, '=');
}

// A stand-in may not read as another expression: no digit for ², no letter for √, no '#' or
// '+' for ±.
TEST(Cp437Ascii, MathSymbolsHaveReadableStandIns) {
  const std::pair<uint8_t, char> cases[] = {{0xFD, '^'}, {0xFA, '*'}, {0xFB, '@'}, {0xF1, '&'},
                                            {0x18, '^'}, {0x19, 'v'}, {0x00, ' '}, {0xFF, ' '},
                                            {0x82, 'e'}, {0x7F, '^'}};
  for (auto [code, ch] : cases) EXPECT_EQ(cp437_to_ascii(code).ascii, ch) << "code " << int(code);
  EXPECT_EQ(cp437_to_ascii(0xF1).acs, 'g');  // plus-minus and the centred dot exist in the alternate set
  EXPECT_EQ(cp437_to_ascii(0xFA).acs, '~');
  // Superscript two has no alternate-set form, which leaves '^' as its only fallback.
  EXPECT_EQ(cp437_to_ascii(0xFD).acs, 0);
}

}  // namespace
}  // namespace platform
