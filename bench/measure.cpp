/*
 * Samples a process's scheduler counters, memory and children from Linux's /proc, opening the
 * files afresh on each call. The counters are running totals, so a caller measures an interval by
 * subtracting two readings. A failed read yields zeros rather than an error, so a vanished process
 * looks like an idle one.
 */
#include "bench/measure.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace bench {

long long cpu_ns(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
  long long ns = 0;
  in >> ns;
  return ns;
}

long long run_queue_ns(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
  // The wait time is the second field, so the run time must be read first.
  long long run = 0, wait = 0;
  in >> run >> wait;
  return wait;
}

Pss& Pss::operator+=(const Pss& other) {
  total_kb += other.total_kb;
  anon_kb += other.anon_kb;
  file_kb += other.file_kb;
  shmem_kb += other.shmem_kb;
  return *this;
}

Pss pss_of(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
  Pss pss;
  std::string line;
  while (std::getline(in, line)) {  // "Pss_Anon:   123 kB", after a first line naming the range
    std::istringstream fields(line);
    std::string name;
    long kb = 0;
    // Skips the range line, whose second field is not a number.
    if (!(fields >> name >> kb)) continue;
    if (name == "Pss:") pss.total_kb = kb;
    if (name == "Pss_Anon:") pss.anon_kb = kb;
    if (name == "Pss_File:") pss.file_kb = kb;
    if (name == "Pss_Shmem:") pss.shmem_kb = kb;
  }
  return pss;
}

ProcessTree::ProcessTree() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || !std::all_of(name.begin(), name.end(), ::isdigit)) continue;
    std::ifstream in(entry.path() / "stat");
    std::string stat;
    std::getline(in, stat);
    // pid (comm) state ppid ...: the command name may hold spaces and parentheses.
    size_t close = stat.rfind(')');
    // A process that exits after being listed leaves `stat` empty.
    if (close == std::string::npos) continue;
    std::istringstream rest(stat.substr(close + 1));
    char state = 0;
    pid_t parent = 0;
    // For "12 (a) b) S 7", parsing resumes after the last parenthesis and files 12 under parent 7;
    // zombies are left out.
    if (rest >> state >> parent && state != 'Z') children_[parent].push_back(std::stoi(name));
  }
}

const std::vector<pid_t>& ProcessTree::children(pid_t pid) const {
  static const std::vector<pid_t> kNone;
  auto found = children_.find(pid);
  return found == children_.end() ? kNone : found->second;
}

// Returns a copy, because the temporary tree dies with this statement.
std::vector<pid_t> children_of(pid_t pid) { return ProcessTree().children(pid); }

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // With four values, 0.5 picks index 2, and 1.0 gives 4, clamped to 3.
  size_t at = static_cast<size_t>(p * static_cast<double>(values.size()));
  return values[std::min(values.size() - 1, at)];
}

}  // namespace bench
