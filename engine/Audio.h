#pragma once
// Audio output. With a device, SDL_mixer plays every clip on a channel of its
// own; without one (headless, or no device found) a silent back end keeps the
// same bookkeeping, and a sound ends after its clip's length in game time.
// One global output volume applies to music and effects alike.
#include <cstdint>
#include <memory>

#include "engine/Resources.h"

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Returns a voice id (0: nothing plays, e.g. no clip).
    virtual uint64_t Play(const AudioClipPtr& clip, bool loop, float volume) = 0;
    virtual void Stop(uint64_t voice) = 0;
    virtual bool IsPlaying(uint64_t voice) const = 0;
    virtual void SetVolume(uint64_t voice, float volume) = 0;
    virtual void SetLoop(uint64_t voice, bool loop) = 0;
    virtual void SetMasterVolume(float volume) = 0;
    virtual float MasterVolume() const = 0;
    virtual bool IsSilent() const = 0;
    virtual size_t VoiceCount() const = 0;
};

class Audio {
public:
    // Opens the device unless `silent`; falls back to the silent back end.
    static void Open(bool silent);
    static void Close();
    static AudioBackend& Out();
};

}  // namespace engine
