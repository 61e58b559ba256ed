/*
 * Registers the server's metrics with a Prometheus registry and renders them as text. The
 * constructor creates each time series once and keeps a reference or pointer to it, so counting
 * needs no lookup by name. The registry owns them all, and text() reads their current values
 * through it. The refusal counters share one family and differ in a label, whose values come from
 * refusal_name.
 */
#include "web/metrics.h"

#include <prometheus/text_serializer.h>

#include <sstream>

namespace web {

namespace {

prometheus::Gauge& gauge(prometheus::Registry& r, const char* name, const char* help) {
  return prometheus::BuildGauge().Name(name).Help(help).Register(r).Add({});
}

prometheus::Counter& counter(prometheus::Registry& r, const char* name, const char* help,
                             prometheus::Labels labels = {}) {
  return prometheus::BuildCounter().Name(name).Help(help).Register(r).Add(labels);
}

}  // namespace

// The strings become label values: renaming one ends its time series and begins another. The
// return after the switch serves a value outside the enumerators.
std::string_view refusal_name(Refusal why) {
  switch (why) {
    case Refusal::kBusy: return "busy";
    case Refusal::kOrigin: return "origin";
    case Refusal::kClassFull: return "class-full";
    case Refusal::kWrongCode: return "wrong-class-code";
    case Refusal::kCodeWait: return "class-code-wait";
    case Refusal::kNotStarted: return "not-started";
    case Refusal::kBadMessage: return "bad-message";
    case Refusal::kWrongTeacherCode: return "wrong-teacher-code";
    case Refusal::kTeacherCodeWait: return "teacher-code-wait";
  }
  return "unknown";
}

// registry_ is declared ahead of the references and so is built before them. The two byte counters
// register the same name and help, which the registry merges into one family, told apart by
// direction. A latency of 3 ms falls in the histogram's bucket up to 0.005; one of 3 s is past the
// last bound and falls in the implicit +Inf bucket.
ServerMetrics::ServerMetrics()
    : registry_(std::make_shared<prometheus::Registry>()),
      sessions_open(gauge(*registry_, "tutor_sessions_open",
                          "Sessions whose start was accepted and that are open now")),
      connections_open(gauge(*registry_, "tutor_connections_open", "Connections open now, sessions among them")),
      sessions_started(counter(*registry_, "tutor_sessions_started_total", "Sessions whose menu was started")),
      code_failures(counter(*registry_, "tutor_class_code_failures_total", "Wrong class codes")),
      keys_relayed(counter(*registry_, "tutor_keys_relayed_total", "Key messages relayed from browsers to menus")),
      key_bytes(prometheus::BuildCounter()
                    .Name("tutor_relayed_bytes_total")
                    .Help("Bytes relayed: typed keys to the menus, screens to the browsers")
                    .Register(*registry_)
                    .Add({{"direction", "keys"}})),
      screen_bytes(prometheus::BuildCounter()
                       .Name("tutor_relayed_bytes_total")
                       .Help("Bytes relayed: typed keys to the menus, screens to the browsers")
                       .Register(*registry_)
                       .Add({{"direction", "screen"}})),
      key_to_screen(prometheus::BuildHistogram()
                        .Name("tutor_key_to_screen_seconds")
                        .Help("From a key message read to the first output of the menu after it")
                        .Register(*registry_)
                        .Add({}, prometheus::Histogram::BucketBoundaries{0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                                         0.05, 0.1, 0.25, 0.5, 1, 2.5})),
      ended_abnormally(counter(*registry_, "tutor_programs_ended_abnormally_total",
                               "Menus that ended by a signal (other than the hang-up sent them) or with a "
                               "failure status")) {
  auto& family = prometheus::BuildCounter()
                     .Name("tutor_refused_total")
                     .Help("Connections and sessions turned away, by reason")
                     .Register(*registry_);
  // Needs the enumerators to run from 0 without gaps and kRefusals to be their number: 3 is
  // kWrongCode, labelled wrong-class-code. A tenth enumerator with kRefusals still 9 would make
  // refused() read past the array.
  for (int i = 0; i < kRefusals; ++i) {
    refused_[i] = &family.Add({{"reason", std::string(refusal_name(static_cast<Refusal>(i)))}});
  }
}

std::string ServerMetrics::text() const {
  std::ostringstream out;
  prometheus::TextSerializer().Serialize(out, registry_->Collect());
  return out.str();
}

}  // namespace web
