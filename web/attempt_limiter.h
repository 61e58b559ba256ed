// Holds off guessing of a secret (the class code, and any later code) per client address: a few
// wrong tries are free, then each further one must wait twice as long as the one before, up to
// a cap. An address that stays quiet long enough is forgotten. Time is passed in, so the rules
// are tested without waiting.
#pragma once

#include <chrono>
#include <string>
#include <unordered_map>

namespace web {

class AttemptLimiter {
 public:
  using Clock = std::chrono::steady_clock;
  struct Rules {
    int free_failures = 5;  // wrong tries looked at before the next must wait
    std::chrono::seconds first_wait{1};
    std::chrono::seconds longest_wait{15 * 60};
    std::chrono::seconds forget_after{60 * 60};  // without a failure
    size_t most_addresses = 10000;               // memory stays bounded under a flood of addresses
  };

  AttemptLimiter() : AttemptLimiter(Rules{}) {}
  explicit AttemptLimiter(Rules rules) : rules_(rules) {}

  // How long `address` must still wait before its next try is even looked at; zero: go ahead.
  std::chrono::seconds wait_for(const std::string& address, Clock::time_point now);
  // A wrong try; the count of failures in a row from this address so far.
  int failed(const std::string& address, Clock::time_point now);
  // A right try: someone there knows the code, so its count starts again.
  void succeeded(const std::string& address);

  size_t addresses() const { return failures_.size(); }

 private:
  struct Failures {
    int count = 0;
    Clock::time_point last;
  };
  std::chrono::seconds wait_after(int count) const;
  void make_room(Clock::time_point now);

  Rules rules_;
  std::unordered_map<std::string, Failures> failures_;
};

}  // namespace web
