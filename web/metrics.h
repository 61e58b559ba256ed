// What the server counts, for Prometheus: read at /metrics on the metrics listener only, never
// on the page's own address. Names and meanings are listed in `tutor serve --help`.
#pragma once

#include <prometheus/counter.h>
#include <prometheus/gauge.h>
#include <prometheus/histogram.h>
#include <prometheus/registry.h>
#include <string>
#include <string_view>

namespace web {

// Why a connection or a session was turned away (the label of tutor_refused_total and of the
// log line).
enum class Refusal {
  kBusy,           // the connection cap
  kOrigin,         // a page from elsewhere
  kClassFull,      // the session cap
  kWrongCode,
  kCodeWait,       // too many wrong codes from the address: not even looked at
  kNotStarted,     // no start in time
  kBadMessage,     // what the page sent made no sense
  kWrongTeacherCode,
  kTeacherCodeWait,  // too many wrong teacher codes from the address
};
inline constexpr int kRefusals = 9;
std::string_view refusal_name(Refusal why);

class ServerMetrics {
  std::shared_ptr<prometheus::Registry> registry_;  // first: the metrics below live in it

 public:
  ServerMetrics();
  std::string text() const;  // the Prometheus text format

  prometheus::Gauge& sessions_open;
  prometheus::Gauge& connections_open;
  prometheus::Counter& sessions_started;
  prometheus::Counter& code_failures;
  prometheus::Counter& keys_relayed;
  prometheus::Counter& key_bytes;
  prometheus::Counter& screen_bytes;
  prometheus::Histogram& key_to_screen;
  prometheus::Counter& ended_abnormally;
  prometheus::Counter& refused(Refusal why) { return *refused_[static_cast<int>(why)]; }

 private:
  prometheus::Counter* refused_[kRefusals];
};

}  // namespace web
