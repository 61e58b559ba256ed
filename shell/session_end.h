// The two ways a session ends: the student quits (Esc twice), or the session is over (level 3
// mastered, or a third failure in one level). Both wait for disk #1, save, and leave the program.
#pragma once

[[noreturn]] void quit_session();
[[noreturn]] void end_session();
void wait_for_disk_one();

// The session was ended from outside (terminal closed, SIGTERM): save what the student would
// have saved by leaving at this moment, without touching the screen, and leave.
[[noreturn]] void save_and_leave_on_hangup();
// The same save without leaving, for an unexpected failure: the student's progress is kept.
void save_progress_now();

// True once the evaluation is on the screen: a save from then on writes the session-end line.
bool session_is_over();

// The lines the session writes, for tests.
inline constexpr double excellent_threshold = 0.8883;
void reset_session_end();
