/*
 * Writes each log line through one shared writer that flushes at once, so a line is out even if
 * the process dies next. A refusal first takes a token; without one it is only counted, and a
 * timer or the server's stop writes the count.
 */
#include "web/server_log.h"

namespace web {

void ServerLog::write(const std::string& line) {
  std::fprintf(out_, "tutor serve: %s\n", line.c_str());
  std::fflush(out_);
}

void ServerLog::event(const std::string& line) { write(line); }

void ServerLog::error(const std::string& line) { write("error: " + line); }

bool ServerLog::take_token() {
  auto now = std::chrono::steady_clock::now();
  tokens_ = std::min<double>(kBurst, tokens_ + static_cast<double>((now - last_refill_) / kRefill));
  last_refill_ = now;
  if (tokens_ < 1) return false;
  tokens_ -= 1;
  return true;
}

void ServerLog::refused(const std::string& client, Refusal why, const std::string& detail) {
  if (!take_token()) {
    ++unwritten_;
    // One timer serves a whole flood: later refusals within its ten seconds only raise the count.
    if (!summary_waiting_) {
      summary_waiting_ = true;
      summary_.expires_after(std::chrono::seconds(10));
      summary_.async_wait([this](boost::system::error_code e) {
        if (e) return;  // the log is gone
        summary_waiting_ = false;
        flush_refusals();
      });
    }
    return;
  }
  write("refused client=" + client + " reason=" + std::string(refusal_name(why)) + (detail.empty() ? "" : " " + detail));
}

void ServerLog::flush_refusals() {
  if (unwritten_ == 0) return;
  write("refused " + std::to_string(unwritten_) + " more (not written one by one; tutor_refused_total counts all)");
  // Back to zero, so a timer that ends after a flush does not write the same count twice.
  unwritten_ = 0;
}

}  // namespace web
