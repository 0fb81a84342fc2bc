#include "bench/sdlmixer.h"

#include <dlfcn.h>

namespace tyvarel {
namespace {

// The run-time name of the library the headers belong to.
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

template <typename Function>
bool Resolve(void* library, const char* name, Function& function, std::string& error) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (function == nullptr && error.empty()) error = std::string(kLibrary) + ": no " + name;
    return function != nullptr;
}

struct Opened {
    SdlMixer table{};
    bool ok = false;
    std::string error;
};

Opened Open() {
    Opened opened;
    // Its dependencies (SDL itself among them) come with it, in its own scope.
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* message = dlerror();
        opened.error = message != nullptr ? message : kLibrary;
        return opened;
    }
    SdlMixer& t = opened.table;
    std::string& e = opened.error;
    // Every name is looked up, so that the message names the first missing one.
    bool ok = Resolve(library, "SDL_SetHint", t.SetHint, e);
    ok &= Resolve(library, "SDL_SetHintWithPriority", t.SetHintWithPriority, e);
    ok &= Resolve(library, "SDL_ResetHint", t.ResetHint, e);
    ok &= Resolve(library, "SDL_InitSubSystem", t.InitSubSystem, e);
    ok &= Resolve(library, "SDL_QuitSubSystem", t.QuitSubSystem, e);
    ok &= Resolve(library, "SDL_GetError", t.GetError, e);
    ok &= Resolve(library, "Mix_Init", t.Init, e);
    ok &= Resolve(library, "Mix_Quit", t.Quit, e);
    ok &= Resolve(library, "Mix_OpenAudio", t.OpenAudio, e);
    ok &= Resolve(library, "Mix_CloseAudio", t.CloseAudio, e);
    ok &= Resolve(library, "Mix_AllocateChannels", t.AllocateChannels, e);
    ok &= Resolve(library, "Mix_LoadMUS", t.LoadMUS, e);
    ok &= Resolve(library, "Mix_FreeMusic", t.FreeMusic, e);
    ok &= Resolve(library, "Mix_PlayMusic", t.PlayMusic, e);
    ok &= Resolve(library, "Mix_PlayingMusic", t.PlayingMusic, e);
    ok &= Resolve(library, "Mix_HaltMusic", t.HaltMusic, e);
    ok &= Resolve(library, "Mix_LoadWAV", t.LoadWAV, e);
    ok &= Resolve(library, "Mix_FreeChunk", t.FreeChunk, e);
    ok &= Resolve(library, "Mix_PlayChannel", t.PlayChannel, e);
    ok &= Resolve(library, "Mix_HaltChannel", t.HaltChannel, e);
    opened.ok = ok;
    return opened;
}

}  // namespace

const SdlMixer* OpenSdlMixer(std::string* error) {
    static const Opened opened = Open();  // once, whichever thread comes first
    if (!opened.ok && error != nullptr) *error = opened.error;
    return opened.ok ? &opened.table : nullptr;
}

}  // namespace tyvarel
