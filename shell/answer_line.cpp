/*
 * Writes one answer as a line of eleven tab-separated fields and reads such a line back.
 * format_answer_line and parse_answer_line must keep the same field order, and chapter and section
 * share one field, joined by a dot. Times are written as local time with the UTC offset, so
 * reading gives back the same instant whatever the reader's time zone. Reading is strict: a
 * malformed or out-of-range field rejects the whole line.
 */
#include "shell/answer_line.h"

#include <array>

#include "shell/arith.h"
#include "shell/student_name.h"

namespace {

// A text for one field: no tab, no line end.
std::string field_text(const std::string& s) {
  // A tab inside free text would shift the fields after it, and a line end would split the record,
  // so each becomes a space.
  std::string out = s;
  for (char& c : out)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return out;
}

// The whole of `text` as a number in lo..hi: digits, a minus sign before them when lo < 0.
// (A teacher's page reads hundreds of thousands of these: plain digit arithmetic.)
std::optional<long long> whole_number(std::string_view text, long long lo, long long hi) {
  const bool negative = !text.empty() && text[0] == '-' && lo < 0;
  if (negative) text.remove_prefix(1);
  // Twelve digits at most keep v far from overflow, so the range can be checked after the loop. A
  // lone minus sign is empty by now and is refused.
  if (text.empty() || text.size() > 12) return std::nullopt;
  long long v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  if (negative) v = -v;
  if (v < lo || v > hi) return std::nullopt;
  return v;
}

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
long long days_from_civil(long long y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era is 400 years, or 146097 days. For 2000-03-01 the era is 5 and doe is 0, so 730485 -
  // 719468 gives 11017.
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

}  // namespace

std::string iso_local_time(std::time_t t) {
  char text[40];
  std::tm local{};
  localtime_r(&t, &local);
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
  std::string s = text;
  // strftime's %z writes +0100; the colon goes before the last two digits to make +01:00.
  if (s.size() >= 5) s.insert(s.size() - 2, ":");
  return s;
}

std::optional<std::time_t> parse_iso_time(std::string_view s, int* utc_offset) {
  // YYYY-MM-DDTHH:MM:SS then Z or +HH:MM / -HH:MM (the colon may be left out), read by place.
  if (s.size() < 20 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':')
    return std::nullopt;
  bool ok = true;
  auto digits = [&](size_t at, size_t n) {
    int v = 0;
    for (size_t k = at; k < at + n; ++k) {
      // A bad character only clears ok, so several fields can be read in a row and checked
      // together.
      ok = ok && s[k] >= '0' && s[k] <= '9';
      v = v * 10 + (s[k] - '0');
    }
    return v;
  };
  const int year = digits(0, 4), month = digits(5, 2), day = digits(8, 2);
  const int hour = digits(11, 2), minute = digits(14, 2), second = digits(17, 2);
  if (!ok || year < 1970 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
    return std::nullopt;
  std::string_view zone = s.substr(19);
  long long offset = 0;
  if (zone != "Z") {
    if ((zone.size() != 6 && zone.size() != 5) || (zone[0] != '+' && zone[0] != '-') ||
        (zone.size() == 6 && zone[3] != ':'))
      return std::nullopt;
    // The minutes are taken from the end, so the same line reads +01:00 and +0100.
    const int oh = digits(20, 2), om = digits(s.size() - 2, 2);
    if (!ok || oh > 14 || om > 59) return std::nullopt;
    // The sign covers the minutes too: -03:30 is -12600 seconds. The offset is subtracted below,
    // so 12:00 at +02:00 is 10:00 UTC.
    offset = (oh * 3600LL + om * 60) * (zone[0] == '-' ? -1 : 1);
  }
  long long days = days_from_civil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  if (utc_offset) *utc_offset = static_cast<int>(offset);
  return static_cast<std::time_t>(days * 86400 + hour * 3600 + minute * 60 + second - offset);
}

std::string problem_in_short(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) {
    std::string one;
    for (char c : utf8_name(line)) {
      if (c == '\t' || c == '\n' || c == '\r') c = ' ';
      // Leading spaces and runs of spaces are dropped, and blank lines vanish: " 2x  + 3 ", "" and
      // "= 7" become "2x + 3; = 7".
      if (c == ' ' && (one.empty() || one.back() == ' ')) continue;
      one.push_back(c);
    }
    while (!one.empty() && one.back() == ' ') one.pop_back();
    if (one.empty()) continue;
    out += (out.empty() ? "" : "; ") + one;
  }
  return out;
}

std::string format_answer_line(const AnswerLine& a) {
  return iso_local_time(a.when) + format("\t%d.%d\t%d\t%d\t%d\t%d\t", a.chapter, a.section, a.level, a.set_number,
                                         a.problem, a.attempt) +
         field_text(a.problem_text) + format("\t%d\t%d\t", a.chosen, a.correct) + field_text(a.mistake) +
         format("\t%d", a.seconds);
}

std::optional<AnswerLine> parse_answer_line(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::array<std::string_view, 11> f;
  size_t n = 0;
  // Stops at the eleventh field or the last tab, whichever comes first. Empty fields are kept, and
  // anything after an eleventh field's tab is ignored.
  for (size_t at = 0; n < f.size();) {
    size_t tab = line.find('\t', at);
    f[n++] = line.substr(at, tab == std::string_view::npos ? std::string_view::npos : tab - at);
    if (tab == std::string_view::npos) break;
    at = tab + 1;
  }
  if (n < f.size()) return std::nullopt;
  AnswerLine a;
  std::optional<std::time_t> when = parse_iso_time(f[0], &a.utc_offset);
  size_t dot = f[1].find('.');
  if (!when || dot == std::string_view::npos) return std::nullopt;
  auto chapter = whole_number(f[1].substr(0, dot), 1, 99), section = whole_number(f[1].substr(dot + 1), 1, 99);
  auto level = whole_number(f[2], 1, 3), set = whole_number(f[3], 1, 1'000'000'000);
  auto problem = whole_number(f[4], 1, 3), attempt = whole_number(f[5], 1, 2);
  auto chosen = whole_number(f[7], 1, 5), correct = whole_number(f[8], 1, 5);
  auto seconds = whole_number(f[10], 0, 1'000'000'000);
  // The optionals are dereferenced below, so this test has to come first.
  if (!chapter || !section || !level || !set || !problem || !attempt || !chosen || !correct || !seconds)
    return std::nullopt;
  // A right answer has no mistake (a wrong one may have none named, from a topic without its table).
  if (*chosen == *correct && !f[9].empty()) return std::nullopt;
  a.when = *when;
  a.chapter = static_cast<int>(*chapter);
  a.section = static_cast<int>(*section);
  a.level = static_cast<int>(*level);
  a.set_number = static_cast<int>(*set);
  a.problem = static_cast<int>(*problem);
  a.attempt = static_cast<int>(*attempt);
  a.problem_text = std::string(f[6]);
  a.chosen = static_cast<int>(*chosen);
  a.correct = static_cast<int>(*correct);
  a.mistake = std::string(f[9]);
  a.seconds = static_cast<int>(*seconds);
  return a;
}
