#include "engine/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <map>
#include <vector>

#include "engine/Beside.h"
#include "engine/Log.h"
#include "engine/World.h"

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
        for (auto& [clip, decode] : decoding_) decode.wait();
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
    }
    uint64_t Play(const AudioClipPtr& clip, bool loop, float volume) override {
        if (!clip) return 0;
        const uint64_t id = next_++;
        voices_[id] = {-1, volume, clip, loop};
        if (decoding_.count(clip.get())) return id;  // starts once decoded
        if (!clip->chunk && !clip->undecodable && clip->length > kDecodeInFrame) {
            // Music takes longer to decode than a frame lasts: it is decoded
            // beside the game and starts a frame or two later.
            decoding_[clip.get()] = beside::Run([this, clip] { Prepare(*clip); });
            return id;
        }
        if (!Start(id)) {
            voices_.erase(id);
            return 0;
        }
        return id;
    }
    void Update() override {
        using namespace std::chrono_literals;
        bool decoded = false;
        for (auto it = decoding_.begin(); it != decoding_.end();) {
            if (it->second.wait_for(0s) != std::future_status::ready) {
                ++it;
                continue;
            }
            it->second.get();
            it = decoding_.erase(it);
            decoded = true;
        }
        if (!decoded) return;
        for (auto& [id, v] : voices_)
            if (v.channel < 0 && !v.started && !decoding_.count(v.clip.get())) Start(id);
    }
    void Stop(uint64_t voice) override {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return;
        if (Owns(it->second.channel, voice)) Mix_HaltChannel(it->second.channel);
        voices_.erase(it);
    }
    bool IsPlaying(uint64_t voice) const override {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return false;
        if (!it->second.started) return decoding_.count(it->second.clip.get()) > 0;  // about to be heard
        return Owns(it->second.channel, voice) && Mix_Playing(it->second.channel);
    }
    void SetVolume(uint64_t voice, float volume) override {
        if (auto it = voices_.find(voice); it != voices_.end()) {
            it->second.volume = volume;
            Apply(voice);
        }
    }
    void SetLoop(uint64_t voice, bool loop) override {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return;
        it->second.loop = loop;
        // The mixer cannot change a playing loop; a stop of the loop halts it at once anyway.
        if (!loop && it->second.started && IsPlaying(voice)) Mix_ExpireChannel(it->second.channel, -1);
    }
    void SetMasterVolume(float v) override {
        master_ = v;
        for (auto& [id, voice] : voices_) Apply(id);
    }
    float MasterVolume() const override { return master_; }
    bool IsSilent() const override { return false; }
    size_t VoiceCount() const override { return Mix_Playing(-1); }
    void SetPaused(bool paused) override {
        paused_ = paused;
        if (paused) Mix_Pause(-1);
        else Mix_Resume(-1);
    }
    // Decodes the whole clip, once.
    void Prepare(AudioClip& clip) override {
        if (clip.chunk || clip.undecodable) return;
        clip.chunk = Mix_LoadWAV_RW(SDL_RWFromFile(clip.file.c_str(), "rb"), 1);
        if (!clip.chunk) {
            clip.undecodable = true;
            clip.error = SDL_GetError();
        }
    }

private:
    static constexpr int kChannels = 32;
    static constexpr double kDecodeInFrame = 2.0;  // seconds of sound decoded at once (an effect: well under a millisecond)
    struct Voice {
        int channel;  // -1 until it starts
        float volume;
        AudioClipPtr clip;  // the chunk must outlive its channel
        bool loop;
        bool started = false;
    };
    // Starts the voice on a free channel; false when it cannot be heard
    // (the clip cannot be decoded, or every channel is busy: it is dropped).
    bool Start(uint64_t id) {
        Voice& v = voices_[id];
        v.started = true;
        AudioClip& clip = *v.clip;
        if (!clip.chunk) Prepare(clip);
        if (!clip.chunk) {
            if (!clip.error.empty()) Warn("cannot decode sound " + clip.path + ": " + clip.error);
            clip.error.clear();  // said once
            return false;
        }
        const int channel = Mix_PlayChannelTimed(-1, clip.chunk, v.loop ? -1 : 0, -1);
        if (channel < 0) return false;
        if (paused_) Mix_Pause(channel);
        v.channel = channel;
        owner_[channel] = id;
        Apply(id);
        return true;
    }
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
    bool paused_ = false;
    std::map<int, uint64_t> owner_;
    std::map<uint64_t, Voice> voices_;
    std::map<const AudioClip*, std::future<void>> decoding_;  // their clips are the workers' until done
};

// Gives out voice ids of its own and keeps what each voice plays, so that
// the voices can move from one back end to another (the silent one that
// plays while a device opens, then the device).
class SwitchingBackend : public AudioBackend {
public:
    explicit SwitchingBackend(std::unique_ptr<AudioBackend> first) : out_(std::move(first)) {}
    uint64_t Play(const AudioClipPtr& clip, bool loop, float volume) override {
        const uint64_t inner = out_->Play(clip, loop, volume);
        if (!inner) return 0;
        const uint64_t id = next_++;
        voices_[id] = {inner, clip, loop, volume};
        return id;
    }
    void Stop(uint64_t voice) override {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return;
        if (it->second.inner) out_->Stop(it->second.inner);
        voices_.erase(it);
    }
    bool IsPlaying(uint64_t voice) const override {
        auto it = voices_.find(voice);
        return it != voices_.end() && it->second.inner && out_->IsPlaying(it->second.inner);
    }
    void SetVolume(uint64_t voice, float volume) override {
        if (auto it = voices_.find(voice); it != voices_.end()) {
            it->second.volume = volume;
            if (it->second.inner) out_->SetVolume(it->second.inner, volume);
        }
    }
    void SetLoop(uint64_t voice, bool loop) override {
        if (auto it = voices_.find(voice); it != voices_.end()) {
            it->second.loop = loop;
            if (it->second.inner) out_->SetLoop(it->second.inner, loop);
        }
    }
    void SetMasterVolume(float v) override { out_->SetMasterVolume(v); }
    float MasterVolume() const override { return out_->MasterVolume(); }
    bool IsSilent() const override { return out_->IsSilent(); }
    size_t VoiceCount() const override { return out_->VoiceCount(); }
    void SetPaused(bool paused) override {
        paused_ = paused;
        out_->SetPaused(paused);
    }
    void Prepare(AudioClip& clip) override { out_->Prepare(clip); }
    void Update() override { out_->Update(); }

    // The clips of the voices still playing.
    std::vector<AudioClipPtr> PlayingClips() const {
        std::vector<AudioClipPtr> clips;
        for (const auto& [id, v] : voices_)
            if (v.inner && out_->IsPlaying(v.inner) && v.clip) clips.push_back(v.clip);
        return clips;
    }
    // What still plays starts again on `next`; a voice that has ended stays ended.
    void SwitchTo(std::unique_ptr<AudioBackend> next) {
        next->SetMasterVolume(out_->MasterVolume());
        next->SetPaused(paused_);
        for (auto& [id, v] : voices_) {
            const bool playing = v.inner && out_->IsPlaying(v.inner);
            if (v.inner) out_->Stop(v.inner);
            v.inner = playing ? next->Play(v.clip, v.loop, v.volume) : 0;
        }
        out_ = std::move(next);
    }

private:
    struct Voice {
        uint64_t inner;  // the voice on the back end now in use (0: none)
        AudioClipPtr clip;
        bool loop;
        float volume;
    };
    std::unique_ptr<AudioBackend> out_;
    uint64_t next_ = 1;
    bool paused_ = false;
    std::map<uint64_t, Voice> voices_;
};

OpenedDevice OpenMixerDevice() {
    OpenedDevice opened;
    Mix_Init(MIX_INIT_OGG);  // the game's sounds are Ogg Vorbis
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        opened.error = SDL_GetError();
    } else if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        opened.error = SDL_GetError();
        // A sound system without a device may keep a thread watching for one,
        // which would cost the program's exit a wait: it goes now.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        opened.backend = std::make_unique<MixerBackend>();
    }
    return opened;
}

struct State {
    std::unique_ptr<SwitchingBackend> out;
    std::future<OpenedDevice> opening;  // the device on its way
    std::unique_ptr<AudioBackend> device;  // opened; the clips playing are being decoded for it
    std::future<void> preparing;
};
State& S() {
    static State state;
    return state;
}

// Waits for whatever workers still run (they touch the device and clips).
void Settle() {
    if (S().opening.valid()) S().device = S().opening.get().backend;
    if (S().preparing.valid()) S().preparing.get();
    S().device.reset();
}

}  // namespace

void Audio::Open(bool silent) {
    Settle();
    S().out.reset();
    std::unique_ptr<AudioBackend> backend;
    if (!silent) {
        OpenedDevice opened = OpenMixerDevice();
        if (!opened.backend) Log("no audio device, the game plays silently: " + opened.error);
        backend = std::move(opened.backend);
    }
    if (!backend) backend = std::make_unique<SilentBackend>();
    S().out = std::make_unique<SwitchingBackend>(std::move(backend));
}

void Audio::OpenInBackground(std::function<OpenedDevice()> open) {
    Open(true);
    if (!open) open = OpenMixerDevice;
    S().opening = beside::Run([open = std::move(open)] { return open(); });
}

bool Audio::Poll() {
    State& s = S();
    using namespace std::chrono_literals;
    if (s.opening.valid() && s.opening.wait_for(0s) == std::future_status::ready) {
        OpenedDevice opened = s.opening.get();
        if (!opened.backend) {
            Log("no audio device, the game plays silently: " + opened.error);
        } else {
            // Decoding a piece of music takes longer than a frame: what plays
            // already is decoded beside the game before the device takes over.
            s.device = std::move(opened.backend);
            s.preparing = beside::Run([device = s.device.get(), clips = s.out->PlayingClips()] {
                for (const auto& clip : clips) device->Prepare(*clip);
            });
        }
    }
    if (s.preparing.valid() && s.preparing.wait_for(0s) == std::future_status::ready) {
        s.preparing.get();
        s.out->SwitchTo(std::move(s.device));
        Log("audio device ready");
    }
    if (s.out) s.out->Update();
    return !s.opening.valid() && !s.preparing.valid();
}

void Audio::Close() {
    Settle();
    S().out.reset();
}

AudioBackend& Audio::Out() {
    if (!S().out) S().out = std::make_unique<SwitchingBackend>(std::make_unique<SilentBackend>());
    return *S().out;
}

}  // namespace engine
