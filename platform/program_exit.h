// Leaving the program. The tutor ends from deep inside a prompt (Esc twice, the end of the
// session, a fatal screen error); it throws ProgramExit so that destructors run and the
// program entry (or a test) decides what leaving means.
#pragma once

namespace platform {

struct ProgramExit {
  int status;
};

[[noreturn]] inline void leave_program(int status) { throw ProgramExit{status}; }

}  // namespace platform
