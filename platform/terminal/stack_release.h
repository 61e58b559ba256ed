// Giving back the stack pages a one-off deep call touched.
#pragma once

namespace platform {

// Returns to the system the pages of this thread's stack below the caller's frame: they hold
// nothing live once a deep call has returned, yet stay resident for the whole session. Each
// page comes back, zeroed, if the stack grows into it again.
void release_stack_below_caller();

}  // namespace platform
