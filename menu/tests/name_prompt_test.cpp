// The name prompt against keys that cannot be part of a name, as a paste or a keyboard of
// another language delivers them: refused with a notice, and the rest of the name never taken
// for the student's name until the student has corrected it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "menu/screens.h"
#include "platform/headless/headless_backend.h"
#include "platform/keycodes.h"
#include "textwin/textwin.h"

namespace {

std::vector<int> keys_of(const std::string& text) {
  std::vector<int> keys;
  for (unsigned char c : text) keys.push_back(c);
  return keys;
}

// The screen's words, one blank between them: a notice reads the same however it was wrapped.
std::string words(const std::string& screen) {
  std::string out;
  bool blank = false;
  for (unsigned char c : screen) {
    if (c <= ' ' || c >= 0x80) {  // frames are code page 437's upper half
      blank = true;
      continue;
    }
    if (blank && !out.empty()) out += ' ';
    blank = false;
    out += static_cast<char>(c);
  }
  return out;
}

struct Case {
  const char* what;
  std::vector<int> keys;  // Enter comes after them
  bool utf8_keys;
  const char* notice;     // shown when the refused key came
  const char* left_out;   // in the notice Enter gives
};

TEST(NamePrompt, ARefusedKeyKeepsEnterFromTakingTheRestAsTheName) {
  auto with = [](std::vector<int> first, const std::string& rest) {
    for (int k : keys_of(rest)) first.push_back(k);
    return first;
  };
  const Case cases[] = {
      {"\u0141ukasz pasted", with({key::unshowable(0x141)}, "ukasz"), true,
       "The character you typed (U+0141) cannot be shown here", "the character U+0141 was left out"},
      {"an emoji", with({key::unshowable(0x1F600)}, "x"), true, "(U+1F600) cannot be shown here",
       "the character U+1F600 was left out"},
      {"Ann Lee pasted", keys_of("Ann Lee"), true, "Your name must be one word, without blanks", "a blank was left out"},
      {"a tab", with(keys_of("Ann"), "\tLee"), true, "Your name must be one word", "a blank was left out"},
      {"an accented letter where the terminal is not UTF-8", with(keys_of("Zo"), "\x89"), false,
       "This terminal's language setting is not UTF-8", "an accented letter was left out"},
      {"an eleventh letter", keys_of("Christopher"), true, "A name has at most 10 letters.",
       "the letter after the 10th was left out"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::HeadlessBackend screen;
    textwin_reset();
    platform::install_backend(&screen);
    screen_init(0);
    std::string notice_then, notice_at_enter;
    const int refused_at = [&] {
      for (size_t i = 0; i < c.keys.size(); ++i)
        if (name_key_problem(c.keys[i], c.utf8_keys) || (i == 10 && c.keys.size() > 10)) return static_cast<int>(i);
      return -1;
    }();
    ASSERT_GE(refused_at, 0);
    std::vector<int> script = c.keys;
    const int enter_at = static_cast<int>(script.size());
    script.push_back(key::kEnter);
    // Then the student corrects it: Backspace, a letter, Enter.
    script.insert(script.end(), {key::kBackspace, 'x', key::kEnter});
    screen.push_keys(script);
    screen.set_before_key([&](int read) {
      if (read == refused_at + 1) notice_then = words(screen.screen_text());
      if (read == enter_at + 1) notice_at_enter = words(screen.screen_text());
    });
    std::optional<std::string> name = ask_student_name("", c.utf8_keys);
    EXPECT_NE(notice_then.find(c.notice), std::string::npos) << notice_then;
    EXPECT_NE(notice_at_enter.find(std::string("Your name is not as you typed it: ") + c.left_out),
              std::string::npos)
        << notice_at_enter;
    EXPECT_EQ(screen.keys_left(), 0u);  // the first Enter did not take the field
    ASSERT_TRUE(name);
    textwin_reset();
  }
}

}  // namespace
