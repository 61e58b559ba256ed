/*
 * Checks that get_key hands keys back unchanged and in order, and that a hangup goes to the
 * installed handler or, without one, ends the program with status 0.
 */
#include "platform/program_exit.h"
#include "textwin_fixture.h"

namespace {

using KeyboardTest = TextwinTest;

TEST_F(KeyboardTest, KeysComeBackInTypedOrderUnchanged) {
  const std::vector<int> keys = {key::kUp, key::kDown, key::kF1, key::kF2, key::kF10, key::kPgUp, key::kPgDn,
                                 key::kHome, key::kEnd, key::kEnter, key::kEsc, 'a'};
  screen.push_keys(keys);
  for (int expected : keys) EXPECT_EQ(get_key(), expected);
}

TEST_F(KeyboardTest, HangupWithoutHandlerLeavesWithStatusZero) {
  screen.push_keys({platform::kKeyHangup});
  try {
    get_key();
    FAIL() << "get_key returned on a hangup";
  } catch (const platform::ProgramExit& e) {
    EXPECT_EQ(e.status, 0);
  }
}

struct HandlerRan {};

TEST_F(KeyboardTest, HangupCallsTheHandler) {
  // The throw leaves get_key before it can reach leave_program, so HandlerRan arriving below shows
  // that the handler ran.
  set_hangup_handler([] { throw HandlerRan{}; });
  screen.push_keys({key::kEnter, platform::kKeyHangup});
  EXPECT_EQ(get_key(), key::kEnter);
  EXPECT_THROW(get_key(), HandlerRan);
}

}  // namespace
