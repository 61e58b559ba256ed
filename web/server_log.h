// The server's log, one line an event on standard error (the service unit sends it to the
// journal): starts, stops, sessions, refusals (with the client address) and errors. Never a
// class code or a student's keys. Refusals come in floods, so at most a burst of them is
// written one by one; the rest are counted in a line of their own.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <cstdio>
#include <string>

#include "web/metrics.h"

namespace web {

class ServerLog {
 public:
  ServerLog(boost::asio::io_context& io, std::FILE* out = stderr) : out_(out), summary_(io) {}

  void event(const std::string& line);  // "listening ...", "session started client=..."
  void error(const std::string& line);  // "error: ..."
  // "refused client=ADDR reason=REASON DETAIL"
  void refused(const std::string& client, Refusal why, const std::string& detail = "");
  void flush_refusals();  // the count of those not written, if any (at a stop)

 private:
  void write(const std::string& line);
  bool take_token();

  static constexpr int kBurst = 20;
  static constexpr auto kRefill = std::chrono::milliseconds(500);  // a token each
  std::FILE* out_;
  boost::asio::steady_timer summary_;
  double tokens_ = kBurst;
  std::chrono::steady_clock::time_point last_refill_ = std::chrono::steady_clock::now();
  long unwritten_ = 0;
  bool summary_waiting_ = false;
};

}  // namespace web
