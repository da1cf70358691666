// Audio sources on the silent back end: a sound lasts its clip's length in
// game time, loops keep going, and the master volume mutes without stopping.
#include "engine/Audio.h"

#include <cmath>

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
    AudioSource* Source(const std::string& clip, bool loop = false) {
        auto* source = Create("Player")->AddComponent<AudioSource>();
        source->clip = Resources::LoadClip(clip);
        source->loop = loop;
        return source;
    }

private:
    TempContent content_;
    bool hadDevice_ = false;
};

TEST_F(AudioTest, AClipPlaysForExactlyItsLengthInGameTime) {
    const AudioClipPtr clip = Resources::LoadClip("Sounds/SE/half");
    ASSERT_NE(clip, nullptr);
    EXPECT_DOUBLE_EQ(clip->length, 0.5);

    for (double step : {1.0 / 30, 1.0 / 60, 1.0 / 144}) {
        for (int startFrame : {0, 7}) {
            SCOPED_TRACE("step " + std::to_string(step) + ", started after frame " + std::to_string(startFrame));
            Steps(startFrame, step);
            AudioSource* source = Source("Sounds/SE/half");
            source->Play();
            const int frames = static_cast<int>(std::lround(0.5 / step));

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
    EXPECT_EQ(source->volume(), 0.8f);

    Audio::Out().SetMasterVolume(1);
    EXPECT_EQ(Audio::Out().MasterVolume(), 1.0f);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTest, AVolumeTweenEndsOnItsTarget) {
    AudioSource* source = Source("Sounds/SE/half", true);
    source->Play();
    world().tweens().Play(Volume(&source->node(), 0.25f, 0.5));
    Steps(30);
    EXPECT_EQ(source->volume(), 0.25f);
}

TEST_F(AudioTest, AMissingClipPlaysNothing) {
    EXPECT_EQ(Resources::LoadClip("Sounds/SE/none"), nullptr);
    AudioSource* source = Source("Sounds/SE/none");
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Audio::Out().VoiceCount(), 0u);
}

}  // namespace
