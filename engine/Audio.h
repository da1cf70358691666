#pragma once
// Audio output. With a device, SDL_mixer plays every clip on a channel of its
// own; without one (headless, or no device found) a silent back end keeps the
// same bookkeeping, and a sound ends after its clip's length in game time.
// One global output volume applies to music and effects alike.
//
// A window opens its device in the background, so the first frame never
// waits for the sound system: until the device is ready, sounds play on the
// silent back end and are handed over to the device once it is (a loop and
// an effect that has not ended yet start there from their beginning; an
// effect already over by then is not played).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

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
    // In the background nothing is heard; what plays goes on where it was on
    // the way back. A voice started meanwhile waits too.
    virtual void SetPaused(bool paused) {}
    // Makes the clip ready to play here (a device decodes it). It may run on
    // a worker thread while nothing else touches the clip.
    virtual void Prepare(AudioClip&) {}
    // Once a frame: a device starts the voices whose clips it has decoded
    // since (a long clip is decoded beside the game, not in the frame that
    // asks for it).
    virtual void Update() {}
};

// A device as opening it gave it, or why there is none.
struct OpenedDevice {
    std::unique_ptr<AudioBackend> backend;
    std::string error;
};

class Audio {
public:
    // Opens the device at once unless `silent`; falls back to the silent back end.
    static void Open(bool silent);
    // Plays silently at once and opens the device on a worker thread
    // (`open` runs there; by default it opens SDL_mixer's device).
    static void OpenInBackground(std::function<OpenedDevice()> open = {});
    // Once a frame: takes the device over when it is ready and the clips
    // playing by then are decoded, and starts what a device has decoded
    // since. True when no device is on its way any more.
    static bool Poll();
    static void Close();
    static AudioBackend& Out();
};

}  // namespace engine
