// Audio sources on the silent back end: a sound lasts its clip's length in
// game time, loops keep going, and the master volume mutes without stopping.
// A device opened in the background takes over what plays; on a device,
// music is decoded beside the game.
#include "engine/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <thread>

#include "engine/Tween.h"
#include "engine/components/AudioSource.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/OggFixture.h"

namespace {

using namespace engine;
using enginetest::EngineTest;
using enginetest::TempContent;

class AudioTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        hadDevice_ = !Audio::Out().IsSilent();
        content_.Write("Sounds/SE/half.ogg", enginetest::OggVorbis(4000, 8000));  // 0.5 s
        UseContent(content_);
        Audio::Open(true);
    }
    void TearDown() override {
        EngineTest::TearDown();
        Audio::Open(!hadDevice_);
    }
    // Polls until the device opened in the background has taken over (or
    // turned out to be missing). Waits for a worker thread, asserts no time.
    static void UntilAudioSettles() {
        for (int i = 0; i < 100000 && !Audio::Poll(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(Audio::Poll()) << "the device never came";
    }
    // A clip of the cooked game content, copied into this test's content.
    void CopyCooked(const std::string& from, const std::string& to) {
        std::ifstream in(std::string(ESCAPE_TEST_CONTENT) + "/" + from, std::ios::binary);
        content_.Write(to, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    // SDL's dummy audio device, opened now on this thread.
    static void OpenDummyDevice() {
        const char* driver = SDL_getenv("SDL_AUDIODRIVER");
        const std::string before = driver ? driver : "";
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        Audio::Open(false);
        SDL_setenv("SDL_AUDIODRIVER", before.c_str(), 1);
    }
    AudioSource* Source(const std::string& clip, bool loop = false) {
        auto* source = Create("Player")->AddComponent<AudioSource>();
        source->clip = Resources::LoadClip(clip);
        source->loop = loop;
        return source;
    }

    TempContent content_;

private:
    bool hadDevice_ = false;
};

TEST_F(AudioTest, AClipPlaysForExactlyItsLengthInGameTime) {
    const AudioClipPtr clip = Resources::LoadClip("Sounds/SE/half");
    ASSERT_NE(clip, nullptr);
    EXPECT_DOUBLE_EQ(clip->length, 0.5);

    for (double step : {1.0 / 30, 1.0 / 60, 1.0 / 144}) {
        // Starting after 7 frames checks that the length is counted from Play and not from a round
        // clock time. The world is shared by all rounds, so its clock is already past zero in the
        // later ones.
        for (int startFrame : {0, 7}) {
            SCOPED_TRACE("step " + std::to_string(step) + ", started after frame " + std::to_string(startFrame));
            Steps(startFrame, step);
            AudioSource* source = Source("Sounds/SE/half");
            source->Play();
            // 15, 30 and 72 frames for the three steps. Rounding is needed because the division
            // can land just beside the whole number, and a plain cast would then lose a frame.
            const int frames = static_cast<int>(std::lround(0.5 / step));

            // At 1/30 s this is 14 frames, or 0.467 s, so the clip must still play; the fifteenth
            // frame reaches 0.5 s and must end it.
            Steps(frames - 1, step);
            EXPECT_TRUE(source->isPlaying()) << "ended early";
            Steps(1, step);
            EXPECT_FALSE(source->isPlaying()) << "still playing after its length";
            world().Destroy(&source->node());
        }
    }
}

TEST_F(AudioTest, ALoopingSourceKeepsPlayingUntilStopped) {
    AudioSource* source = Source("Sounds/SE/half", true);
    source->Play();
    // Ten seconds, twenty times the clip's length. The single voice counted below shows that a new
    // round does not start another voice.
    Steps(600);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(Audio::Out().VoiceCount(), 1u);

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Audio::Out().VoiceCount(), 0u);
}

TEST_F(AudioTest, DestroyingTheNodeStopsItsSound) {
    AudioSource* source = Source("Sounds/SE/half", true);
    source->Play();
    ASSERT_EQ(Audio::Out().VoiceCount(), 1u);

    world().Destroy(&source->node());

    // No frame is stepped after Destroy, so the voice has to be stopped within that call.
    EXPECT_EQ(Audio::Out().VoiceCount(), 0u);
}

TEST_F(AudioTest, MasterVolumeMutesWithoutStoppingAnything) {
    AudioSource* source = Source("Sounds/SE/half", true);
    source->SetVolume(0.8f);
    source->Play();

    Audio::Out().SetMasterVolume(0);
    Steps(10);
    EXPECT_EQ(Audio::Out().MasterVolume(), 0.0f);
    EXPECT_TRUE(source->isPlaying());
    // The source keeps its own volume apart from the master volume, so muting must not overwrite
    // the 0.8.
    EXPECT_EQ(source->volume(), 0.8f);

    Audio::Out().SetMasterVolume(1);
    EXPECT_EQ(Audio::Out().MasterVolume(), 1.0f);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTest, AVolumeTweenEndsOnItsTarget) {
    AudioSource* source = Source("Sounds/SE/half", true);
    source->Play();
    world().tweens().Play(Volume(&source->node(), 0.25f, 0.5));
    // 30 frames of 1/60 s are the tween's whole 0.5 s. The exact comparison below requires the
    // last frame to land on the target itself, not merely near it.
    Steps(30);
    EXPECT_EQ(source->volume(), 0.25f);
}

TEST_F(AudioTest, AMissingClipPlaysNothing) {
    EXPECT_EQ(Resources::LoadClip("Sounds/SE/none"), nullptr);
    // The source holds a null clip here, and Play has to accept that without starting a voice.
    AudioSource* source = Source("Sounds/SE/none");
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Audio::Out().VoiceCount(), 0u);
}

// A device as a test sees it: what was played on it, and how loud.
struct FakeDevice : AudioBackend {
    struct Voice {
        std::string clip;
        bool loop;
        float volume;
    };
    static std::map<uint64_t, Voice>& Playing() {
        static std::map<uint64_t, Voice> voices;
        return voices;
    }
    static std::vector<std::string>& Prepared() {
        static std::vector<std::string> clips;
        return clips;
    }
    static float& Master() {
        static float master = -1;
        return master;
    }
    static bool& Paused() {
        static bool paused = false;
        return paused;
    }
    uint64_t Play(const AudioClipPtr& clip, bool loop, float volume) override {
        Playing()[next_] = {clip->path, loop, volume};
        return next_++;
    }
    void Stop(uint64_t voice) override { Playing().erase(voice); }
    bool IsPlaying(uint64_t voice) const override { return Playing().count(voice) > 0; }
    void SetVolume(uint64_t voice, float volume) override { Playing().at(voice).volume = volume; }
    void SetLoop(uint64_t voice, bool loop) override { Playing().at(voice).loop = loop; }
    void SetMasterVolume(float v) override { Master() = v; }
    float MasterVolume() const override { return Master(); }
    void SetPaused(bool paused) override { Paused() = paused; }
    bool IsSilent() const override { return false; }
    size_t VoiceCount() const override { return Playing().size(); }
    void Prepare(AudioClip& clip) override { Prepared().push_back(clip.path); }
    uint64_t next_ = 100;
};

TEST_F(AudioTest, SoundsAskedForWhileTheDeviceOpensAreHandedToItWhenItIsReady) {
    FakeDevice::Playing().clear();
    FakeDevice::Prepared().clear();
    std::promise<void> letOpen;
    // A shared_future can be copied, so the opener can be too. If the test ends early, destroying
    // the promise also releases the wait, and the worker is not left hanging.
    std::shared_future<void> opened = letOpen.get_future().share();
    Audio::OpenInBackground([opened] {
        opened.wait();  // the device is ready only when the test says so
        return OpenedDevice{std::make_unique<FakeDevice>(), ""};
    });
    AudioSource* music = Source("Sounds/SE/half", true);
    music->SetVolume(0.7f);
    music->Play();
    AudioSource* over = Source("Sounds/SE/half");
    over->Play();
    Steps(40);  // 0.67 s: the effect is over, the loop goes on
    AudioSource* effect = Source("Sounds/SE/half");
    effect->Play();
    Audio::Out().SetMasterVolume(0);  // sound switched off meanwhile
    // The opener is still blocked on the promise, so this cannot depend on how fast the worker
    // runs.
    EXPECT_FALSE(Audio::Poll());
    EXPECT_TRUE(Audio::Out().IsSilent()) << "silent until the device is there";

    letOpen.set_value();
    UntilAudioSettles();
    EXPECT_FALSE(Audio::Out().IsSilent());
    // The same path appears twice because preparation is done per voice, not per clip: once for
    // the loop and once for the effect. The sound that ended is not among them.
    EXPECT_EQ(FakeDevice::Prepared(), (std::vector<std::string>{"Sounds/SE/half", "Sounds/SE/half"}))
        << "what still plays is made ready before the device takes it";
    // The wait above took real time but no game time, so the effect still has its full 0.5 s to
    // go.
    ASSERT_EQ(FakeDevice::Playing().size(), 2u) << "the loop and the effect not yet over";
    EXPECT_EQ(FakeDevice::Master(), 0.0f) << "the switch carries over";
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_FALSE(over->isPlaying());
    // begin() is the lowest voice number. The loop was started before the effect and must be
    // handed over first for this to be its entry.
    EXPECT_EQ(FakeDevice::Playing().begin()->second.volume, 0.7f);
    EXPECT_TRUE(FakeDevice::Playing().begin()->second.loop);

    // The voices the game holds work on the device.
    music->SetVolume(0.2f);
    // The source got its voice from the silent back end, before the device existed, so the change
    // must be led to the voice that replaced it.
    EXPECT_EQ(FakeDevice::Playing().begin()->second.volume, 0.2f);
    music->Stop();
    EXPECT_EQ(FakeDevice::Playing().size(), 1u);
    AudioSource* later = Source("Sounds/SE/half");
    later->Play();
    EXPECT_EQ(FakeDevice::Playing().size(), 2u);
    Audio::Close();
}

// On a device (SDL's dummy one, no sound card needed), music is decoded
// beside the game: the call returns at once and the voice counts as playing,
// and it is heard a frame or two later; an effect is heard at once.
TEST_F(AudioTest, OnADeviceMusicIsDecodedBesideTheGameAndHeardOnceReady) {
    CopyCooked("Sounds/BGM/Title.ogg", "Sounds/BGM/music.ogg");
    CopyCooked("Sounds/SE/pyoko.ogg", "Sounds/SE/pyoko.ogg");
    OpenDummyDevice();
    ASSERT_FALSE(Audio::Out().IsSilent()) << "no dummy device";

    AudioSource* music = Source("Sounds/BGM/music", true);
    music->Play();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(Audio::Out().VoiceCount(), 0u) << "decoded beside the game, not in this call";
    for (int i = 0; i < 100000 && Audio::Out().VoiceCount() == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Audio::Poll();
    }
    EXPECT_EQ(Audio::Out().VoiceCount(), 1u) << "heard once decoded";
    EXPECT_TRUE(music->isPlaying());

    AudioSource* effect = Source("Sounds/SE/pyoko");
    effect->Play();
    EXPECT_EQ(Audio::Out().VoiceCount(), 2u) << "an effect is heard at once";
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(Audio::Out().VoiceCount(), 1u);
}

// In the background: a device that opens meanwhile starts paused too.
TEST_F(AudioTest, APauseHoldsTheDeviceThatTakesOverMeanwhile) {
    FakeDevice::Playing().clear();
    FakeDevice::Paused() = false;
    std::promise<void> letOpen;
    std::shared_future<void> opened = letOpen.get_future().share();
    Audio::OpenInBackground([opened] {
        opened.wait();
        return OpenedDevice{std::make_unique<FakeDevice>(), ""};
    });
    AudioSource* music = Source("Sounds/SE/half", true);
    music->Play();
    Audio::Out().SetPaused(true);
    letOpen.set_value();
    UntilAudioSettles();
    ASSERT_FALSE(Audio::Out().IsSilent());
    EXPECT_TRUE(FakeDevice::Paused());
    EXPECT_EQ(FakeDevice::Playing().size(), 1u);
    Audio::Out().SetPaused(false);
    EXPECT_FALSE(FakeDevice::Paused());
    Audio::Close();
}

// On SDL's dummy device: the channels playing and one started while paused
// all wait, and go on together.
TEST_F(AudioTest, APauseHoldsEveryChannelOfTheMixer) {
    CopyCooked("Sounds/SE/pyoko.ogg", "Sounds/SE/pyoko.ogg");
    OpenDummyDevice();
    ASSERT_FALSE(Audio::Out().IsSilent()) << "no dummy device";

    AudioSource* loop = Source("Sounds/SE/pyoko", true);
    loop->Play();
    // The mixer marks a paused channel with the tick of its pause, and tick 0
    // reads as not paused: a game is always past its first millisecond.
    while (SDL_GetTicks() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Audio::Out().SetPaused(true);
    EXPECT_EQ(Mix_Paused(-1), 1);
    AudioSource* effect = Source("Sounds/SE/pyoko");
    effect->Play();
    EXPECT_EQ(Mix_Paused(-1), 2) << "started in the background, it waits too";
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_TRUE(effect->isPlaying());
    Audio::Out().SetPaused(false);
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_EQ(Audio::Out().VoiceCount(), 2u);
    Audio::Close();
}

TEST_F(AudioTest, WithoutADeviceTheGamePlaysOnSilently) {
    // An opener reports failure by a null back end and a reason, which ends up in the log line
    // checked below.
    Audio::OpenInBackground([] { return OpenedDevice{nullptr, "no card"}; });
    AudioSource* music = Source("Sounds/SE/half", true);
    music->Play();
    // Poll also returns true when no device came, so this wait ends in both cases.
    UntilAudioSettles();
    EXPECT_TRUE(Logged("no audio device, the game plays silently: no card"));
    EXPECT_TRUE(Audio::Out().IsSilent());
    // One second is twice the clip's length, so the loop begun while the opening was under way
    // must survive its failure and keep going round.
    Steps(60);
    EXPECT_TRUE(music->isPlaying());
}

}  // namespace
