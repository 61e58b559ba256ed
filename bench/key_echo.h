// A student's key echo through the real `tutor serve` whose menu is a stand-in that echoes
// ("echo ready; exec cat"), as the server benchmarks time it.
#pragma once

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "web/tests/serve_process.h"

// The milliseconds from sending each of `keys` keys to its echo, sorted; fewer when an echo
// never came. `pause` after each echo sets the typist's pace.
inline std::vector<double> key_echo_times(const serve_test::ServeProcess& server, int keys,
                                          std::chrono::milliseconds pause = {}) {
  serve_test::Tab tab;
  tab.open(server, server.origin());
  tab.say("start 25 80");
  tab.read_until("ready");
  std::vector<double> times;
  for (int i = 0; i < keys; ++i) {
    const std::string key(1, static_cast<char>('a' + i % 26));
    tab.screen.clear();
    const auto sent = std::chrono::steady_clock::now();
    tab.type(key);
    if (tab.read_until(key) != key) break;
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count());
    if (pause.count() > 0) std::this_thread::sleep_for(pause);
  }
  std::sort(times.begin(), times.end());
  return times;
}

// The value `percent` of the way up sorted, non-empty times (50: the median).
inline double percentile(const std::vector<double>& sorted, int percent) {
  return sorted[std::min(sorted.size() - 1, sorted.size() * percent / 100)];
}
