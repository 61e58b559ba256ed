/*
 * Shows a paletted frame buffer through SDL and turns SDL events into key codes. A picture takes
 * two steps: upload() converts a region into the streaming texture, and show() scales the whole
 * texture into the window, so an exposed window needs only the second. read_key() first brings the
 * picture up to date and then blocks for an event. SDL is opened at run time, so its functions are
 * reached through sdl(), and start() has to succeed before the presenter is used. A DisplayGone
 * met while drawing or waiting is caught in present(), beep() and read_key() and ends the session
 * as a hang-up.
 */
#include "platform/window/window_presenter.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/keycodes.h"
#include "platform/terminal/key_decoding.h"
#include "platform/window/display_watch.h"
#include "platform/window/sdl_library.h"

namespace platform {

namespace {

constexpr int kStartWidth = 960;  // 4:3, big enough to read on a desktop
constexpr int kStartHeight = 720;
// What window_key_code gives for Ctrl with the letter c: 'c' - 'a' + 1.
constexpr int kCtrlC = 3;

// SDL's drivers that show nothing: a program on them would wait for keys nobody can type.
bool invisible_driver(const char* driver) {
  return driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

// Tests may run the window without a display, on SDL's invisible drivers.
bool invisible_allowed() {
  const char* value = std::getenv("ALGEBRA_TUTOR_INVISIBLE_WINDOW");
  return value != nullptr && std::strcmp(value, "1") == 0;
}

// A variable that is set but empty counts as not set, and display_names() reports it that way too.
bool has_value(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

std::string display_names() {
  auto name = [](const char* variable) {
    const char* value = std::getenv(variable);
    return std::string(variable) + (value && *value ? "=\"" + std::string(value) + "\"" : " is not set");
  };
  return name("DISPLAY") + ", " + name("WAYLAND_DISPLAY");
}

// The bell: a short tone when there is a sound device, else a flash of the picture.
class Bell {
 public:
  ~Bell() {
    if (device_) sdl().CloseAudioDevice(device_);
  }
  // False means that there is no sound device, which tells beep() to flash the picture instead.
  // The device is opened at the first bell and tried only once, so after a failure later bells go
  // straight to the flash.
  bool ring() {
    if (!tried_) open();
    if (!device_) return false;
    // Dropping what is still queued makes a quick second bell start afresh; otherwise the tones
    // would line up and play on after the keys that caused them.
    sdl().ClearQueuedAudio(device_);
    sdl().QueueAudio(device_, tone_.data(), static_cast<Uint32>(tone_.size() * sizeof(int16_t)));
    return true;
  }

 private:
  void open() {
    tried_ = true;
    if (sdl().InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want;
    want = SDL_AudioSpec{};
    want.freq = 22050;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    SDL_AudioSpec have;
    // With no changes allowed (the last 0), SDL converts for the hardware itself, so the 16-bit
    // mono samples made below stay valid.
    device_ = sdl().OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) return;
    int samples = have.freq / 8;  // an eighth of a second at 800 Hz, square wave
    tone_.resize(static_cast<size_t>(samples));
    // The quotient counts half periods, and its parity picks the sign. At 22050 Hz, i = 13 gives
    // 20800 / 22050 = 0 and i = 14 gives 22400 / 22050 = 1, so the wave flips there for the first
    // time.
    for (int i = 0; i < samples; ++i) tone_[i] = ((i * 800 * 2 / have.freq) % 2) ? 6000 : -6000;
    // SDL opens an audio device paused; without this the queued tone would never be heard.
    sdl().PauseAudioDevice(device_, 0);
  }
  SDL_AudioDeviceID device_ = 0;
  bool tried_ = false;
  std::vector<int16_t> tone_;
};

// Owns the window, renderer and texture, but only refers to the frame buffer, which must outlive
// it.
class WindowPresenter : public GraphicsOutput {
 public:
  explicit WindowPresenter(FrameBuffer& fb) : fb_(fb) {}
  ~WindowPresenter() override { restore(); }

  bool start(std::string* error);
  void present() override;
  int read_key() override;
  void beep() override;
  void restore() override;
  const char* name() const override { return "window"; }

 private:
  void upload(const PixelRect& region, bool inverted = false);
  void show();

  FrameBuffer& fb_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  // The display went away: nothing of SDL is called again.
  void lose_display() {
    active_ = false;
    hung_up_ = true;
    unwatch_display();
  }
  int wait_for_key();

  // Set just before the window is created, cleared by restore() or a lost display. While it is
  // false, present(), beep() and restore() do nothing.
  bool active_ = false;
  // Never cleared once set, so each later read_key() returns kKeyHangup without waiting.
  bool hung_up_ = false;
  Bell bell_;
};

bool WindowPresenter::start(std::string* error) {
  std::string missing;
  if (!open_sdl_library(&missing)) {
    *error = "cannot open a window: " + missing;
    return false;
  }
  sdl().SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Only the display the environment names is tried (SDL_VIDEODRIVER, if set, decides instead):
  // without one there is nothing to show the window on, and trying the others only adds noise.
  const bool x11 = has_value("DISPLAY"), wayland = has_value("WAYLAND_DISPLAY");
  if (!has_value("SDL_VIDEODRIVER")) {
    if (!x11 && !wayland && !invisible_allowed()) {
      *error = "cannot open a window: no desktop display is set (" + display_names() +
               "). Start the program in a terminal, or on the desktop.";
      return false;
    }
    // With both displays named, SDL tries Wayland first and X11 second. The hint must be set
    // before Init, which picks the driver.
    if (x11 || wayland) sdl().SetHint(SDL_HINT_VIDEODRIVER, wayland ? (x11 ? "wayland,x11" : "wayland") : "x11");
  }
  prepare_end_signals();
  if (sdl().Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    *error = "cannot open a window: no desktop display could be reached (" + display_names() + "; SDL says: " +
             sdl().GetError() + "). Start the program in a terminal, or on the desktop.";
    return false;
  }
  if (invisible_driver(sdl().GetCurrentVideoDriver()) && !invisible_allowed()) {
    const char* driver = sdl().GetCurrentVideoDriver();
    *error = "cannot open a window: no desktop display could be reached (" + display_names() +
             "; SDL offers only its invisible \"" + (driver ? driver : "none") +
             "\" driver). Start the program in a terminal, or on the desktop.";
    // restore() would do nothing yet, as active_ is still false, so SDL is shut down directly. The
    // message is built first because it uses the driver's name.
    sdl().Quit();
    return false;
  }
  watch_display();
  // Set before anything is created, so that restore() really cleans up if the window, renderer or
  // texture fails below.
  active_ = true;
  window_ = sdl().CreateWindow("Algebra Tutor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kStartWidth,
                             kStartHeight, SDL_WINDOW_RESIZABLE);
  if (window_) renderer_ = sdl().CreateRenderer(window_, -1, 0);
  if (window_ && !renderer_) renderer_ = sdl().CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_) {
    // SDL reads this hint when a texture is created, so it has to come before CreateTexture.
    sdl().SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");  // crisp pixels, like the original screen
    texture_ = sdl().CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, fb_.width(),
                                 fb_.height());
  }
  if (!texture_) {
    *error = std::string("cannot open a window: ") + sdl().GetError();
    // Only after the message is made: the clean-up calls into SDL again and could replace the
    // error text.
    restore();
    return false;
  }
  sdl().SetWindowMinimumSize(window_, 320, 240);
  sdl().StartTextInput();
  try {
    upload(fb_.bounds());
    // The whole picture has just been uploaded, so the damage recorded so far is discarded;
    // otherwise the first present() would convert it again.
    fb_.take_damage();
    show();
  } catch (const DisplayGone&) {
    lose_display();
    *error = "cannot open a window: the display went away (" + display_names() + ")";
    return false;
  }
  return true;
}

void WindowPresenter::upload(const PixelRect& region, bool inverted) {
  PixelRect r = region.intersect(fb_.bounds());
  if (r.empty()) return;
  // The rectangle's corners are inclusive: x1 = 0 and x2 = 7 make a width of 8.
  SDL_Rect area{r.x1, r.y1, r.x2 - r.x1 + 1, r.y2 - r.y1 + 1};
  void* pixels = nullptr;
  int pitch = 0;
  if (sdl().LockTexture(texture_, &area, &pixels, &pitch) != 0) return;
  std::vector<uint8_t> in(static_cast<size_t>(area.w));
  for (int y = 0; y < area.h; ++y) {
    // The pitch is in bytes and may exceed the width of a row, so the row is found on the byte
    // pointer before the cast to pixels.
    Uint32* out = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(pixels) + y * pitch);
    fb_.read_row(r.x1, r.y1 + y, area.w, in.data());
    for (int x = 0; x < area.w; ++x) {
      // Inverting flips the four colour bits: black 0 becomes 15, and 7 becomes 8. The final mask
      // keeps the index within sixteen colours.
      const Rgb& c = kPcPalette[(in[x] ^ (inverted ? 15 : 0)) & 15];
      out[x] = (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | c.b;
    }
  }
  sdl().UnlockTexture(texture_);
}

void WindowPresenter::show() {
  int w = 0, h = 0;
  sdl().GetRendererOutputSize(renderer_, &w, &h);
  ShownArea a = shown_area(w, h);
  SDL_Rect target{a.x, a.y, a.w, a.h};
  sdl().SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // Clearing paints the bars beside or above the picture, and SDL does not promise that the last
  // frame's contents survive RenderPresent.
  sdl().RenderClear(renderer_);
  sdl().RenderCopy(renderer_, texture_, nullptr, &target);
  sdl().RenderPresent(renderer_);
}

void WindowPresenter::present() {
  if (!active_) return;
  const Damage changed = fb_.take_damage();
  if (changed.empty()) return;
  try {
    for (const PixelRect& r : changed.rects()) upload(r);  // only the changed tiles are converted
    show();
  } catch (const DisplayGone&) {
    lose_display();
  }
}

void WindowPresenter::beep() {
  if (!active_) return;
  try {
    if (bell_.ring()) return;
    upload(fb_.bounds(), /*inverted=*/true);
    show();
    sdl().Delay(60);
    // The frame buffer itself was never inverted, so uploading it again ends the flash.
    upload(fb_.bounds());
    show();
  } catch (const DisplayGone&) {
    lose_display();
  }
}

int WindowPresenter::read_key() {
  present();
  try {
    return wait_for_key();
  } catch (const DisplayGone&) {
    lose_display();
    return kKeyHangup;
  }
}

int WindowPresenter::wait_for_key() {
  while (active_ && !hung_up_) {
    SDL_Event event;
    if (!sdl().WaitEvent(&event)) continue;
    switch (event.type) {
      case SDL_QUIT:
        hung_up_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) hung_up_ = true;
        // The window's contents may be gone after these; textures survive, so redraw.
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) show();
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        // After a reset the texture's contents may be lost, so the whole picture is converted
        // again, not just shown.
        upload(fb_.bounds());
        show();
        break;
      case SDL_KEYDOWN: {
        // A key that types a character gives 0 here and is passed over; its character follows as
        // SDL_TEXTINPUT. Returning both would deliver one press twice.
        int code = window_key_code(event.key.keysym.sym, event.key.keysym.mod);
        // Ctrl-C in the window interrupts, as it does in a terminal.
        if (code == kCtrlC) hung_up_ = true;
        else if (code != 0) return code;
        break;
      }
      case SDL_TEXTINPUT: {
        // One typed character (UTF-8); the same rule as a terminal's typed characters.
        const unsigned char* s = reinterpret_cast<const unsigned char*>(event.text.text);
        char32_t cp = s[0];
        int extra = cp >= 0xF0 ? 3 : cp >= 0xE0 ? 2 : cp >= 0xC0 ? 1 : 0;
        if (extra) cp &= (0x3F >> extra);
        // For C3 A9 the mask leaves 3, and (3 << 6) | 0x29 gives 0xE9. The test of s[i] stops at
        // the terminating zero, so a cut sequence is not read past its end.
        for (int i = 1; i <= extra && s[i]; ++i) cp = (cp << 6) | (s[i] & 0x3F);
        if (cp != 0) return decode_key(false, static_cast<int>(cp));
        break;
      }
      default:
        break;
    }
  }
  return kKeyHangup;
}

void WindowPresenter::restore() {
  if (!active_) return;
  // Cleared first, so that the destructor's call after an explicit restore() does nothing.
  active_ = false;
  unwatch_display();
  try {
    if (texture_) sdl().DestroyTexture(texture_);
    if (renderer_) sdl().DestroyRenderer(renderer_);
    if (window_) sdl().DestroyWindow(window_);
    sdl().Quit();
  } catch (const DisplayGone&) {
    // Gone while closing: there is nothing left to give back.
  }
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
}

}  // namespace

// Takes the full width first and falls back to the full height if that is too tall: a 1000 by 600
// window would need a height of 750, so the picture becomes 800 by 600 with x = 100.
ShownArea shown_area(int window_w, int window_h) {
  int w = window_w, h = window_w * 3 / 4;
  if (h > window_h) {
    h = window_h;
    w = window_h * 4 / 3;
  }
  return {(window_w - w) / 2, (window_h - h) / 2, w, h};
}

int window_key_code(int sdl_keycode, unsigned modifiers) {
  switch (sdl_keycode) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return key::kEnter;
    case SDLK_ESCAPE: return key::kEsc;
    case SDLK_BACKSPACE: return key::kBackspace;
    case SDLK_TAB: return key::kTab;
    case SDLK_UP: return key::kUp;
    case SDLK_DOWN: return key::kDown;
    case SDLK_LEFT: return key::kLeft;
    case SDLK_RIGHT: return key::kRight;
    case SDLK_HOME: return key::kHome;
    case SDLK_END: return key::kEnd;
    case SDLK_PAGEUP: return key::kPgUp;
    case SDLK_PAGEDOWN: return key::kPgDn;
    case SDLK_INSERT: return key::kIns;
    case SDLK_DELETE: return key::kDel;
    case SDLK_F11: return key::kF11;
    case SDLK_F12: return key::kF12;
    default: break;
  }
  // The keypad without Num Lock is the cursor keypad, as on the PC.
  if (!(modifiers & KMOD_NUM)) {
    // With Num Lock on, these keys reach the 0 at the end and their digits arrive as text.
    switch (sdl_keycode) {
      case SDLK_KP_8: return key::kUp;
      case SDLK_KP_2: return key::kDown;
      case SDLK_KP_4: return key::kLeft;
      case SDLK_KP_6: return key::kRight;
      case SDLK_KP_7: return key::kHome;
      case SDLK_KP_1: return key::kEnd;
      case SDLK_KP_9: return key::kPgUp;
      case SDLK_KP_3: return key::kPgDn;
      case SDLK_KP_0: return key::kIns;
      case SDLK_KP_PERIOD: return key::kDel;
      default: break;
    }
  }
  // Relies on SDL numbering F1 to F10 consecutively; F11 and F12 were answered in the first
  // switch.
  if (sdl_keycode >= SDLK_F1 && sdl_keycode <= SDLK_F10) return key::function_key(sdl_keycode - SDLK_F1 + 1);
  // Control with a letter gives no text; the PC gives the control code.
  if ((modifiers & KMOD_CTRL) && sdl_keycode >= SDLK_a && sdl_keycode <= SDLK_z) return sdl_keycode - SDLK_a + 1;
  return 0;
}

std::unique_ptr<GraphicsOutput> start_window_presenter(FrameBuffer& frame_buffer, std::string* error) {
  auto presenter = std::make_unique<WindowPresenter>(frame_buffer);
  if (!presenter->start(error)) return nullptr;
  return presenter;
}

}  // namespace platform
