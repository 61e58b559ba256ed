// Guessing held off: the rules of the limiter on a clock of our own.
#include "web/attempt_limiter.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using Clock = web::AttemptLimiter::Clock;

TEST(AttemptLimiter, AFewFreeTriesThenEachWaitTwiceAsLongUpToACap) {
  web::AttemptLimiter limiter;
  Clock::time_point t{};
  const std::string guesser = "192.0.2.1";
  for (int i = 1; i <= 5; ++i) {
    ASSERT_EQ(limiter.wait_for(guesser, t), 0s);
    EXPECT_EQ(limiter.failed(guesser, t), i);
  }
  EXPECT_EQ(limiter.wait_for(guesser, t), 1s);  // the fifth was the last free one: the sixth waits
  EXPECT_EQ(limiter.wait_for(guesser, t + 400ms), 1s);  // rounded up
  EXPECT_EQ(limiter.wait_for(guesser, t + 1s), 0s);
  EXPECT_EQ(limiter.wait_for("192.0.2.2", t), 0s);  // another address is not held up
  std::chrono::seconds waits[] = {2s, 4s, 8s, 16s, 32s, 64s, 128s, 256s, 512s, 900s, 900s};
  for (auto wait : waits) {
    t += limiter.wait_for(guesser, t);
    limiter.failed(guesser, t);
    EXPECT_EQ(limiter.wait_for(guesser, t), wait);
  }
  // Without a guess for an hour the address is forgotten; a right code forgets it at once.
  EXPECT_EQ(limiter.wait_for(guesser, t + 1h), 0s);
  EXPECT_EQ(limiter.addresses(), 0u);
  for (int i = 0; i < 7; ++i) limiter.failed(guesser, t);
  EXPECT_GT(limiter.wait_for(guesser, t), 0s);
  limiter.succeeded(guesser);
  EXPECT_EQ(limiter.wait_for(guesser, t), 0s);
}

TEST(AttemptLimiter, AFloodOfAddressesKeepsMemoryBoundedAndTheGuesserHeld) {
  web::AttemptLimiter::Rules rules;
  rules.most_addresses = 100;
  web::AttemptLimiter limiter(rules);
  Clock::time_point t{};
  for (int i = 0; i < 8; ++i) limiter.failed("guesser", t);
  for (int i = 0; i < 1000; ++i) limiter.failed("flood-" + std::to_string(i), t - 1s);
  EXPECT_LE(limiter.addresses(), 100u);
  EXPECT_GT(limiter.wait_for("guesser", t), 0s);  // the most recent failures stay
}

}  // namespace
