// SDL2, opened only when a desktop window is asked for. Linked into the program, its fifty or so
// libraries (X11, Wayland, sound, codecs) would cost every terminal session of topic51 about a
// megabyte of private memory; a class on one server runs hundreds of those.
#pragma once

#include <SDL.h>

#include <string>

namespace platform {

// The SDL functions the window presenter calls, by their names without "SDL_".
#define TUTOR_SDL_FUNCTIONS(X)                                                                        \
  X(Init) X(InitSubSystem) X(Quit) X(GetError) X(SetHint) X(GetCurrentVideoDriver) X(CreateWindow)   \
  X(DestroyWindow) X(SetWindowMinimumSize) X(CreateRenderer) X(DestroyRenderer)                      \
  X(GetRendererOutputSize) X(SetRenderDrawColor) X(RenderClear) X(RenderCopy) X(RenderPresent)       \
  X(CreateTexture) X(DestroyTexture) X(LockTexture) X(UnlockTexture) X(StartTextInput) X(WaitEvent)  \
  X(PushEvent) X(Delay) X(OpenAudioDevice) X(CloseAudioDevice) X(PauseAudioDevice) X(QueueAudio)    \
  X(ClearQueuedAudio)

struct SdlLibrary {
#define TUTOR_SDL_FIELD(name) decltype(&::SDL_##name) name = nullptr;
  TUTOR_SDL_FUNCTIONS(TUTOR_SDL_FIELD)
#undef TUTOR_SDL_FIELD
};

// Opens the library on the first call. Null, with the reason in `error`, when it is missing.
const SdlLibrary* open_sdl_library(std::string* error);
// The opened library; only after open_sdl_library succeeded.
const SdlLibrary& sdl();

}  // namespace platform
