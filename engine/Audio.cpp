#include "engine/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>

#include "engine/World.h"
#include "engine/Log.h"

namespace engine {
namespace {

// Keeps time in game seconds: what a real device would be playing.
class SilentBackend : public AudioBackend {
public:
    uint64_t Play(const AudioClipPtr& clip, bool loop, float volume) override {
        const uint64_t id = next_++;
        voices_[id] = {clip ? clip->length : 0.0, Now(), loop, clip != nullptr};
        return id;
    }
    void Stop(uint64_t voice) override { voices_.erase(voice); }
    bool IsPlaying(uint64_t voice) const override {
        auto it = voices_.find(voice);
        if (it == voices_.end() || !it->second.hasClip) return false;
        const Voice& v = it->second;
        // Summed frame times fall a hair short of round values: without the
        // tolerance a sound would last one frame longer than its clip.
        return v.loop || Now() - v.start + 1e-9 < v.length;
    }
    void SetVolume(uint64_t, float) override {}
    void SetLoop(uint64_t voice, bool loop) override {
        if (auto it = voices_.find(voice); it != voices_.end()) it->second.loop = loop;
    }
    void SetMasterVolume(float v) override { master_ = v; }
    float MasterVolume() const override { return master_; }
    bool IsSilent() const override { return true; }
    size_t VoiceCount() const override {
        return std::count_if(voices_.begin(), voices_.end(), [&](auto& kv) { return IsPlaying(kv.first); });
    }

private:
    struct Voice {
        double length, start;
        bool loop, hasClip;
    };
    static double Now() { return World::Current() ? World::Current()->clock().time() : 0.0; }
    uint64_t next_ = 1;
    float master_ = 1;
    std::map<uint64_t, Voice> voices_;
};

// One mixer channel per playing voice.
class MixerBackend : public AudioBackend {
public:
    MixerBackend() { Mix_AllocateChannels(kChannels); }
    ~MixerBackend() override {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
    }
    uint64_t Play(const AudioClipPtr& clip, bool loop, float volume) override {
        if (!clip || !clip->chunk) return 0;
        const int channel = Mix_PlayChannel(-1, clip->chunk, loop ? -1 : 0);
        if (channel < 0) return 0;  // every channel busy: the sound is dropped
        const uint64_t id = next_++;
        owner_[channel] = id;
        voices_[id] = {channel, volume, clip};
        Apply(id);
        return id;
    }
    void Stop(uint64_t voice) override {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return;
        if (Owns(it->second.channel, voice)) Mix_HaltChannel(it->second.channel);
        voices_.erase(it);
    }
    bool IsPlaying(uint64_t voice) const override {
        auto it = voices_.find(voice);
        return it != voices_.end() && Owns(it->second.channel, voice) && Mix_Playing(it->second.channel);
    }
    void SetVolume(uint64_t voice, float volume) override {
        if (auto it = voices_.find(voice); it != voices_.end()) {
            it->second.volume = volume;
            Apply(voice);
        }
    }
    void SetLoop(uint64_t voice, bool loop) override {
        // The mixer cannot change a playing loop; a stop of the loop halts it at once anyway.
        if (!loop && IsPlaying(voice)) Mix_ExpireChannel(voices_[voice].channel, -1);
    }
    void SetMasterVolume(float v) override {
        master_ = v;
        for (auto& [id, voice] : voices_) Apply(id);
    }
    float MasterVolume() const override { return master_; }
    bool IsSilent() const override { return false; }
    size_t VoiceCount() const override { return Mix_Playing(-1); }

private:
    static constexpr int kChannels = 32;
    struct Voice {
        int channel;
        float volume;
        AudioClipPtr clip;  // the chunk must outlive its channel
    };
    bool Owns(int channel, uint64_t voice) const {
        auto it = owner_.find(channel);
        return it != owner_.end() && it->second == voice;
    }
    void Apply(uint64_t id) {
        const Voice& v = voices_[id];
        if (Owns(v.channel, id))
            Mix_Volume(v.channel, static_cast<int>(std::clamp(v.volume * master_, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }
    uint64_t next_ = 1;
    float master_ = 1;
    std::map<int, uint64_t> owner_;
    std::map<uint64_t, Voice> voices_;
};

std::unique_ptr<AudioBackend>& Backend() {
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}

}  // namespace

void Audio::Open(bool silent) {
    Backend().reset();
    if (!silent) {
        Mix_Init(MIX_INIT_OGG);  // the game's sounds are Ogg Vorbis
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
            Backend() = std::make_unique<MixerBackend>();
            Resources::SetLoadMixerChunks(true);
            return;
        }
        Log(std::string("no audio device, the game plays silently: ") + Mix_GetError());
    }
    Resources::SetLoadMixerChunks(false);
    Backend() = std::make_unique<SilentBackend>();
}

void Audio::Close() { Backend().reset(); }

AudioBackend& Audio::Out() {
    if (!Backend()) Backend() = std::make_unique<SilentBackend>();
    return *Backend();
}

}  // namespace engine
