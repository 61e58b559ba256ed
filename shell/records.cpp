#include "shell/records.h"

#include <cctype>
#include <climits>

#include "platform/files/folder.h"

void set_records_write_call(RecordsWriteCall call) { platform::set_file_write_call(call); }

std::vector<std::string>& save_errors() {
  static std::vector<std::string> errors;
  return errors;
}

std::optional<std::string> write_rec(const std::string& line) { return platform::Folder::current().replace("rec", line); }

std::optional<std::string> append_record(const std::string& line) {
  return platform::Folder::current().append("record", line);
}

// "disk.id" is read the way "%d" reads a number (blanks first, an optional sign, digits), but
// from at most its first bytes, never through a link nor blocking on something that is not a
// plain file, and a number out of range is no number rather than whatever it wraps to
// (4294967297 is not disk 1).
std::optional<int> read_disk_id() {
  platform::FileRead r = platform::Folder::current().read("disk.id", 255, true);
  if (!r.ok() || r.text.empty()) return std::nullopt;
  const std::string& text = r.text;
  size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  bool negative = at < text.size() && text[at] == '-';
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at]))) return std::nullopt;
  long long n = 0;
  for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
    n = n * 10 + (text[at] - '0');
    if (n > INT_MAX) return std::nullopt;
  }
  return static_cast<int>(negative ? -n : n);
}
