// The key reader. The back end already speaks KeyCodes; what is left is the session being ended
// from outside, which must not look like a key to any prompt.
#include "platform/program_exit.h"
#include "textwin/textwin.h"

namespace {
HangupHandler hangup_handler = nullptr;
}

void set_hangup_handler(HangupHandler handler) { hangup_handler = handler; }

int get_key() {
  int key = platform::backend().read_key();
  if (key != platform::kKeyHangup) return key;
  if (hangup_handler != nullptr) hangup_handler();
  platform::leave_program(0);  // no handler, or one that came back
}
