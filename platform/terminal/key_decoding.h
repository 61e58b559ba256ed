// Turning what ncurses reads into the PC key codes the programs act on.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// A pure function of the ncurses result, so every key can be tested without a terminal.
// `function_key`: ncurses reported a key code (KEY_UP, KEY_F(1), ...) rather than a character.
// `value`: that key code, or the character (a Unicode code point in a UTF-8 locale, else a
// Latin-1 byte). Returns a KeyCode (platform/keycodes.h); key::kUnknown for a key the PC keyboard
// does not have. A character that code page 437 can show is returned as its code there, since
// that is the code the PC gives for it.
int decode_key(bool function_key, int value);

// Teaches the running ncurses screen the other common encodings of the cursor, editing and
// function keys (CSI and SS3 forms, the Linux console's F1..F5, keypad Enter; Alt-1 and Alt-0 as
// F1 and F10), so a key works
// whatever keypad mode the terminal or a program in between (ssh, a multiplexer) leaves it in.
void define_alternative_key_sequences();

// Input events in bytes read from the terminal before ncurses could read them, as ncurses would
// report them: a key sequence it knows (`known`: the key code of a sequence, as key_defined
// gives it; 0 or less for none) as that function key, in a UTF-8 locale a character as its code
// point, any other byte as itself.
struct InputEvent {
  bool function_key;
  int value;
  bool operator==(const InputEvent&) const = default;
};
std::vector<InputEvent> split_input(const std::string& bytes, bool utf8,
                                    const std::function<int(const std::string&)>& known);

}  // namespace platform
