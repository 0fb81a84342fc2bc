// SDL2_mixer, opened at run time instead of linked. The library brings some
// forty shared objects (SDL itself, the codecs and what they need); loaded
// with the program they would cost start-up time twice over: their own
// loading, and every symbol lookup of Qt's libraries searching past them.
// Opened locally, they stay out of the program's global symbol scope.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

namespace tyvarel {

// The entry points the player uses, with the types of the installed headers.
struct SdlMixer {
    decltype(&::SDL_SetHint) SetHint;
    decltype(&::SDL_SetHintWithPriority) SetHintWithPriority;
    decltype(&::SDL_ResetHint) ResetHint;
    decltype(&::SDL_InitSubSystem) InitSubSystem;
    decltype(&::SDL_QuitSubSystem) QuitSubSystem;
    decltype(&::SDL_GetError) GetError;
    decltype(&::Mix_Init) Init;
    decltype(&::Mix_Quit) Quit;
    decltype(&::Mix_OpenAudio) OpenAudio;
    decltype(&::Mix_CloseAudio) CloseAudio;
    decltype(&::Mix_AllocateChannels) AllocateChannels;
    decltype(&::Mix_LoadMUS) LoadMUS;
    decltype(&::Mix_FreeMusic) FreeMusic;
    decltype(&::Mix_PlayMusic) PlayMusic;
    decltype(&::Mix_PlayingMusic) PlayingMusic;
    decltype(&::Mix_HaltMusic) HaltMusic;
    decltype(&::Mix_LoadWAV) LoadWAV;
    decltype(&::Mix_FreeChunk) FreeChunk;
    decltype(&::Mix_PlayChannel) PlayChannel;
    decltype(&::Mix_HaltChannel) HaltChannel;
};

// Opens the library once per process (later calls return the same table; safe
// from any thread). Null when the library or one of its entry points is
// missing; `error`, if given, then holds the loader's message. The library
// is never closed: SDL keeps threads and handlers of its own.
const SdlMixer* OpenSdlMixer(std::string* error = nullptr);

}  // namespace tyvarel
