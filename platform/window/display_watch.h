// How a session in a desktop window learns that it is over from outside, so that it saves the
// student's place as a hang-up does: SIGHUP, SIGINT, SIGTERM and SIGQUIT become SDL's quit
// event, and a broken connection to the X display (the desktop session ended, an SSH connection
// that forwarded X dropped) becomes DisplayGone, thrown out of the SDL call that met it, instead
// of Xlib's "X connection ... broken" and exit status 1.
#pragma once

namespace platform {

struct DisplayGone {};

// Before SDL starts its video: SIGINT and SIGTERM back to their default, so that SDL's own
// handlers (which turn them into its quit event) take them even where they were ignored.
void prepare_end_signals();
// Once SDL's video runs: SIGHUP and SIGQUIT end the session as SIGTERM does, and a broken X
// connection throws DisplayGone.
void watch_display();
// The handlers of SIGHUP and SIGQUIT as they were before watch_display.
void unwatch_display();

}  // namespace platform
