/*
 * Sets the character type from the environment, then decides glyph by glyph in what form a
 * character goes to the terminal. The locale must be set first, because for_current_locale reads
 * the codeset in force when it is called and builds from it the test that choose relies on.
 * stand_in_notice puts a few signs through that same choice, so its text follows the rules the
 * glyphs do.
 */
#include "platform/terminal/character_set.h"

#include <langinfo.h>

#include <cctype>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>
#include <unordered_map>
#include <utility>

namespace platform {

namespace {

// The locale the character type comes from, by the usual precedence.
std::string requested_locale() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset: with LC_ALL empty and LANG=en_US.UTF-8, LANG
    // decides.
    if (value && *value) return value;
  }
  return "";
}

struct MathSign {
  uint8_t code;
  const char* meaning;
};
// The signs whose stand-ins need saying: the others (frames, arrows) read as themselves.
constexpr MathSign kMathSigns[] = {
    {0xFD, "squared"}, {0xFB, "square root"}, {0xF1, "plus-minus"}, {0xFA, "times"}};

}  // namespace

bool names_utf8(const std::string& locale_name) {
  size_t dot = locale_name.find('.');
  if (dot == std::string::npos) return false;
  // For "de_DE.utf8@euro" the dot is at 5 and the @ at 10, so 4 characters are taken: "utf8".
  // Without an @, npos keeps the count huge and substr stops at the end.
  std::string codeset = locale_name.substr(dot + 1, locale_name.find('@', dot) - dot - 1);
  std::string plain;
  for (char c : codeset) {
    if (c != '-' && c != '_') plain.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return plain == "utf8";
}

std::string use_character_type_from_environment() {
  if (std::setlocale(LC_CTYPE, "") == nullptr) {
    // A failed setlocale changes nothing, so "C" is set outright: it stays in force if C.UTF-8
    // fails as well.
    std::setlocale(LC_CTYPE, "C");
    if (names_utf8(requested_locale())) std::setlocale(LC_CTYPE, "C.UTF-8");
  }
  return nl_langinfo(CODESET);
}

GlyphChooser::GlyphChooser(std::function<bool(char32_t)> encodable, std::string line_drawing)
    : encodable_(std::move(encodable)), line_drawing_(std::move(line_drawing)) {}

GlyphChooser GlyphChooser::for_current_locale(std::string line_drawing) {
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) {
    return GlyphChooser([](char32_t) { return true; }, std::move(line_drawing));
  }
  // An 8-bit character set (Latin-1 has ², ± and ·, ASCII none of them): ask it, once a glyph.
  auto known = std::make_shared<std::unordered_map<char32_t, bool>>();
  // Copies of the chooser copy this function; the shared pointer lets them use one cache.
  return GlyphChooser(
      [known](char32_t ch) {
        auto it = known->find(ch);
        if (it != known->end()) return it->second;
        char bytes[MB_LEN_MAX];
        // A fresh state for each character, so that a failed conversion cannot affect the next
        // one.
        std::mbstate_t state{};
        bool ok = std::wcrtomb(bytes, static_cast<wchar_t>(ch), &state) != static_cast<size_t>(-1);
        known->emplace(ch, ok);
        return ok;
      },
      std::move(line_drawing));
}

GlyphSent GlyphChooser::choose(char32_t unicode, AsciiGlyph fallback) const {
  if (unicode < 0x7F || encodable_(unicode)) return {GlyphSent::Form::character, unicode};
  // Only a letter the terminal describes: for the others ncurses would send its own guess ('#'
  // for ±, which reads as something else).
  if (fallback.acs && line_drawing_.find(fallback.acs) != std::string::npos)
    return {GlyphSent::Form::line_drawing, static_cast<char32_t>(static_cast<unsigned char>(fallback.acs))};
  return {GlyphSent::Form::stand_in, static_cast<char32_t>(static_cast<unsigned char>(fallback.ascii))};
}

std::string GlyphChooser::stand_in_notice(int width) const {
  std::string parts;
  for (const MathSign& sign : kMathSigns) {
    GlyphSent sent = choose(cp437_to_unicode(sign.code), cp437_to_ascii(sign.code));
    // A sign sent as itself or as line drawing needs no explaining.
    if (sent.form != GlyphSent::Form::stand_in) continue;
    parts += (parts.empty() ? "" : ", ") + std::string(1, static_cast<char>(sent.ch)) + " " + sign.meaning;
  }
  if (parts.empty()) return "";
  std::string notice = " Signs shown as " + parts + ". Real signs: LANG=C.UTF-8 ";
  // Too long, the notice first loses its opening words; only then is it cut. Bytes equal cells
  // here because the text is ASCII.
  if (static_cast<int>(notice.size()) > width) notice = " " + parts + ". Real signs: LANG=C.UTF-8 ";
  if (static_cast<int>(notice.size()) > width) notice.resize(static_cast<size_t>(width));
  return notice;
}

}  // namespace platform
