// The two files the programs leave behind: "rec", the hand-off file the launching menu reads,
// and "record", the session log; and "disk.id", which names the distribution disk in use.
// All in the current directory.
#pragma once

#include <optional>
#include <string>
#include <vector>

// Replaces "rec" atomically: a crash or a full disk leaves the old file or the new one, never
// a truncated one. Returns an error text ("rec: <reason>") or nothing.
std::optional<std::string> write_rec(const std::string& line);
// Appends one line to "record" in a single write, flushed to the disk.
std::optional<std::string> append_record(const std::string& line);
// The number in "disk.id", or nothing when the file is missing, unreadable or holds no number.
std::optional<int> read_disk_id();

// For tests: the call that writes the files' bytes (::write unless replaced), so that a test can
// make the disk fill up or fail in the middle of a write. Null puts ::write back.
using RecordsWriteCall = long (*)(int fd, const void* data, unsigned long size);
void set_records_write_call(RecordsWriteCall call);

// Errors met while saving, reported by the program entry once the terminal is restored.
std::vector<std::string>& save_errors();
