#include "platform/window/display_watch.h"

#include <dlfcn.h>
#include <signal.h>

namespace platform {

namespace {

struct sigaction previous_hangup {}, previous_quit {};
bool watching = false;

// SDL turns SIGTERM into its quit event safely (a flag its event loop reads once the signal has
// woken it); the other end signals take the same way. raise() is safe in a handler.
void as_sigterm(int) { raise(SIGTERM); }

// Xlib calls this when the connection to the display breaks; it must not return (Xlib would end
// the program). The exception unwinds through Xlib and SDL to the presenter, which touches
// neither again.
int on_broken_display(void*) { throw DisplayGone{}; }

}  // namespace

void prepare_end_signals() {
  signal(SIGINT, SIG_DFL);
  signal(SIGTERM, SIG_DFL);
}

void watch_display() {
  if (watching) return;
  struct sigaction action {};
  action.sa_handler = as_sigterm;
  sigemptyset(&action.sa_mask);
  sigaction(SIGHUP, &action, &previous_hangup);
  sigaction(SIGQUIT, &action, &previous_quit);
  watching = true;
  // Only where SDL talks to an X server: it has loaded Xlib by now.
  if (void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD)) {
    using Handler = int (*)(void*);
    if (auto set_handler = reinterpret_cast<Handler (*)(Handler)>(dlsym(xlib, "XSetIOErrorHandler")))
      set_handler(on_broken_display);
    dlclose(xlib);  // SDL still holds it open
  }
}

void unwatch_display() {
  if (!watching) return;
  sigaction(SIGHUP, &previous_hangup, nullptr);
  sigaction(SIGQUIT, &previous_quit, nullptr);
  watching = false;
}

}  // namespace platform
