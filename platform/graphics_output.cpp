// Choosing the presenter.
#include "platform/graphics_output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/cells/cells_presenter.h"
#include "platform/png/screenshots.h"
#include "platform/sixel/sixel_presenter.h"
#include "platform/window/window_presenter.h"

namespace platform {

namespace {

// An unset variable and one set to nothing both come back as "", so callers treat an empty value
// as not set.
std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Both ends are tested because keys come from one and the picture goes to the other: with output
// piped to a file this is false even if the keyboard is still attached.
bool have_terminal() { return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO); }
bool have_display() { return !environment("DISPLAY").empty() || !environment("WAYLAND_DISPLAY").empty(); }

// Names match exactly, so "Sixel" is refused. A named presenter that cannot start returns its
// failure to the caller, with no fallback to another.
std::unique_ptr<GraphicsOutput> start_named(const std::string& kind, FrameBuffer& fb, std::string* error) {
  if (kind == "cells") return start_cells_presenter(fb, error);
  if (kind == "sixel") return start_sixel_presenter(fb, /*required=*/true, error);
  if (kind == "window") return start_window_presenter(fb, error);
  *error = "ALGEBRA_TUTOR_GRAPHICS must be sixel, cells or window, not \"" + kind + "\"";
  return nullptr;
}

std::unique_ptr<GraphicsOutput> start_automatic(FrameBuffer& fb, std::string* error) {
  if (have_terminal()) {
    // Sixel only where the terminal says it has it; every other terminal gets cells.
    std::string sixel_error;
    // The sixel attempt reports into its own string, so a terminal that ends up with cells leaves
    // no stale reason in `error`.
    if (auto sixel = start_sixel_presenter(fb, /*required=*/false, &sixel_error)) return sixel;
    return start_cells_presenter(fb, error);
  }
  if (have_display()) return start_window_presenter(fb, error);
  *error = "standard input and output must be a terminal, or a desktop display must be set (DISPLAY)";
  return nullptr;
}

}  // namespace

std::unique_ptr<GraphicsOutput> start_graphics_output(FrameBuffer& frame_buffer, std::string* error) {
  std::string ignored;
  // From here on `error` points at a real string, so the helpers write through it without a null
  // check.
  if (error == nullptr) error = &ignored;
  std::string folder = environment("ALGEBRA_TUTOR_SCREENSHOTS");
  if (!folder.empty()) {
    struct stat info;
    // Checked before a presenter starts, so a bad folder is reported while the screen is still
    // untouched.
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || access(folder.c_str(), W_OK) != 0) {
      *error = "ALGEBRA_TUTOR_SCREENSHOTS: \"" + folder + "\" is not a folder this program may write into";
      return nullptr;
    }
  }
  std::string kind = environment("ALGEBRA_TUTOR_GRAPHICS");
  std::unique_ptr<GraphicsOutput> output =
      kind.empty() ? start_automatic(frame_buffer, error) : start_named(kind, frame_buffer, error);
  if (output && !folder.empty()) output = with_screenshots(std::move(output), frame_buffer, folder);
  return output;
}

}  // namespace platform
