#include "web/attempt_limiter.h"

#include <algorithm>

namespace web {

std::chrono::seconds AttemptLimiter::wait_after(int count) const {
  // The last free failure already makes the next try wait.
  int over = count - rules_.free_failures + 1;
  if (over <= 0) return std::chrono::seconds(0);
  auto wait = rules_.first_wait;
  for (int i = 1; i < over && wait < rules_.longest_wait; ++i) wait *= 2;
  return std::min(wait, rules_.longest_wait);
}

std::chrono::seconds AttemptLimiter::wait_for(const std::string& address, Clock::time_point now) {
  auto it = failures_.find(address);
  if (it == failures_.end()) return std::chrono::seconds(0);
  if (now - it->second.last >= rules_.forget_after) {
    failures_.erase(it);
    return std::chrono::seconds(0);
  }
  auto until = it->second.last + wait_after(it->second.count);
  if (now >= until) return std::chrono::seconds(0);
  // Rounded up, so that a try made after the time said is looked at.
  return std::chrono::ceil<std::chrono::seconds>(until - now);
}

int AttemptLimiter::failed(const std::string& address, Clock::time_point now) {
  auto it = failures_.find(address);
  if (it != failures_.end() && now - it->second.last >= rules_.forget_after) it->second.count = 0;
  if (it == failures_.end()) {
    make_room(now);
    it = failures_.emplace(address, Failures{}).first;
  }
  ++it->second.count;
  it->second.last = now;
  return it->second.count;
}

void AttemptLimiter::succeeded(const std::string& address) { failures_.erase(address); }

void AttemptLimiter::make_room(Clock::time_point now) {
  if (failures_.size() < rules_.most_addresses) return;
  std::erase_if(failures_, [&](const auto& entry) { return now - entry.second.last >= rules_.forget_after; });
  if (failures_.size() < rules_.most_addresses) return;
  // Still full: the address quiet the longest goes (it has waited the most already).
  auto oldest = std::min_element(failures_.begin(), failures_.end(),
                                 [](const auto& a, const auto& b) { return a.second.last < b.second.last; });
  failures_.erase(oldest);
}

}  // namespace web
