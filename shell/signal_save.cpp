/*
 * Saves the session from a signal handler, where allocating or taking locks could hang or crash.
 * arm_signal_save runs in normal code and copies the name and the topic's numbers into plain
 * globals; save_from_signal later reads those and the live session numbers, builds both lines on
 * the stack and writes them. g_armed and g_saving decide whether it acts at all. "rec" is replaced
 * whole by a rename, while "record" only grows.
 */
#include "shell/signal_save.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include "shell/level_loop.h"
#include "shell/session_end.h"
#include "shell/shell.h"

namespace {

volatile sig_atomic_t g_armed = 0;
volatile sig_atomic_t g_saving = 0;  // 1 while the normal save runs, 2 once it is done
// Four bytes, the longest UTF-8 sequence, for each of 10 characters, plus the terminator: 41.
char g_name[4 * kMaxNameLength + 1];  // the name "rec" holds at the session end, when it does
int g_chapter = 0;
int g_section = 0;
bool g_name_in_end_line = false;

// A line in a fixed buffer; what does not fit is cut (nothing here comes near it).
struct Line {
  char text[128];
  size_t size = 0;
  void add(const char* s) {
    while (*s && size < sizeof text) text[size++] = *s++;
  }
  void add(long n) {
    char digits[24];
    size_t count = 0;
    bool negative = n < 0;
    // Negated as unsigned, because negating the smallest long would overflow.
    unsigned long v = negative ? 0UL - static_cast<unsigned long>(n) : static_cast<unsigned long>(n);
    // Digits come out last first and are copied backwards below; do-while makes 0 print as "0".
    do digits[count++] = static_cast<char>('0' + v % 10);
    while ((v /= 10) != 0);
    if (negative && size < sizeof text) text[size++] = '-';
    while (count > 0 && size < sizeof text) text[size++] = digits[--count];
  }
};

bool write_whole(int fd, const Line& line) {
  size_t done = 0;
  while (done < line.size) {
    // A write may take only part of the line, so the loop goes on from what is done; a return of 0
    // counts as failure, or it could spin forever.
    ssize_t n = ::write(fd, line.text + done, line.size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// New files get the folder's read and write bits, never others' write (as the normal save).
mode_t file_mode() {
  struct stat folder;
  if (::stat(".", &folder) != 0) return 0644;
  // A folder with mode 0750 gives 0640, one with 0777 gives 0664.
  return folder.st_mode & 0666 & ~static_cast<mode_t>(S_IWOTH);
}

// "rec" replaced as the normal save does it: a new file of our own, flushed, renamed over it.
void replace_rec(const Line& line, mode_t mode) {
  Line temp;
  temp.add("rec.new.");
  temp.add(static_cast<long>(::getpid()));
  // add() never terminates the text, but open, rename and unlink need a C string.
  temp.text[temp.size < sizeof temp.text ? temp.size : sizeof temp.text - 1] = '\0';
  const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(temp.text, flags, mode);
  // A leftover file under the same process number blocks O_EXCL, so it is removed and the open
  // tried once more.
  if (fd < 0 && errno == EEXIST && ::unlink(temp.text) == 0) fd = ::open(temp.text, flags, mode);
  if (fd < 0) return;
  // Flushed before the rename, so "rec" is not switched to a file whose contents have yet to reach
  // the disk.
  bool ok = write_whole(fd, line) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (!ok || ::rename(temp.text, "rec") != 0) ::unlink(temp.text);
}

void append_record(const Line& line, mode_t mode) {
  // O_NONBLOCK keeps the open from hanging on a pipe nobody reads; the S_ISREG test then refuses
  // what is no plain file.
  int fd = ::open("record", O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
  if (fd < 0) return;
  struct stat info;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && write_whole(fd, line)) ::fsync(fd);
  ::close(fd);
}

}  // namespace

void arm_signal_save() {
  const std::string& name = session.given_name.empty() ? session.student_name : session.given_name;
  size_t n = 0;
  for (; n < name.size() && n + 1 < sizeof g_name; ++n) g_name[n] = name[n];
  g_name[n] = '\0';
  g_chapter = topic().chapter();
  g_section = topic().section();
  g_name_in_end_line = topic().name_in_end_line;
  g_saving = 0;
  // Set last, once the copies it vouches for are made.
  g_armed = 1;
}

void note_saving_started() { g_saving = 1; }
void note_saving_finished() { g_saving = 2; }

void save_from_signal() {
  // A normal save still under way (1) blocks this one just as a finished one (2) does.
  if (!g_armed || g_saving != 0) return;
  const int level = session.level, set_number = session.set_number;
  if (level < 1 || set_number < 1 || set_number > kLargestSetNumber) return;
  Line rec;
  if (session_is_over()) {
    if (g_name_in_end_line) {
      rec.add(g_name);
      rec.add(" ");
    }
    rec.add("1 1 0 0");
  } else {
    rec.add(static_cast<long>(level));
    rec.add(" ");
    rec.add(static_cast<long>(set_number));
    rec.add(" ");
    rec.add(static_cast<long>(g_chapter));
    rec.add(" ");
    rec.add(static_cast<long>(g_section));
  }
  Line record;
  record.add("topic ");
  record.add(static_cast<long>(g_chapter));
  record.add(".");
  record.add(static_cast<long>(g_section));
  record.add(", ");
  // Counts the sets before the current one, three problems each: in set 17 that is 16 * 3 = 48.
  record.add(static_cast<long>(set_number - 1) * 3);
  record.add(" problems, level ");
  record.add(static_cast<long>(level));
  record.add("\n");
  const mode_t mode = file_mode();
  replace_rec(rec, mode);
  append_record(record, mode);
}
