// What the load benchmarks read of a process from /proc, and their percentiles.
#pragma once

#include <sys/types.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace bench {

// A key whose answer takes this long in a lone session opens or closes a window with the paced
// ring effect (its pauses are 1.2 ms and more; a plain answer takes a fraction of a millisecond).
inline constexpr double kPacedMs = 1.0;

// CPU time of a running process so far, in nanoseconds (the scheduler's own count).
long long cpu_ns(pid_t pid);
// Time it was ready to run but waited for a core, in nanoseconds (the same count).
long long run_queue_ns(pid_t pid);

// Proportional set size: each page divided by the number of processes that map it, so the
// shared libraries and program text of a class count once across it.
struct Pss {
  long total_kb = 0, anon_kb = 0, file_kb = 0, shmem_kb = 0;
  Pss& operator+=(const Pss& other);
};
Pss pss_of(pid_t pid);  // all zero for a process that is gone

// The processes whose parent is `pid`.
std::vector<pid_t> children_of(pid_t pid);

// Every process's children, read from /proc in one pass (cheaper than children_of for many).
class ProcessTree {
 public:
  ProcessTree();
  const std::vector<pid_t>& children(pid_t pid) const;

 private:
  std::unordered_map<pid_t, std::vector<pid_t>> children_;
};

// The value below which a fraction `p` of `values` lies (0 for none).
double percentile(std::vector<double> values, double p);

}  // namespace bench
