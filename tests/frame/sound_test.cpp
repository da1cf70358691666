// The sound service on the silent back end, where a sound ends after its
// clip's length in game time.
#include "frame/Sound.h"

#include <optional>

#include "FrameFixture.h"

namespace frametest {
namespace {

// Starts the sound service before each test and looks at it from outside: through the player nodes
// below the sound root and through the master volume.
class SoundTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        Sound::Initialize();
    }
    // Counts player nodes by name, which is "BGM_" or "SE_" followed by the clip's name. The maps
    // alone would not show a player left behind after its entry was replaced.
    static int PlayersNamed(const std::string& name) {
        int n = 0;
        if (engine::Node* root = Sound::parent.get())
            for (engine::Node* c : root->children()) n += c->name() == name;
        return n;
    }
    static size_t Players() { return Sound::parent ? Sound::parent->children().size() : 0; }
    static float Master() { return engine::Audio::Out().MasterVolume(); }
};

TEST_F(SoundTest, OnePersistentRootThatOutlivesSceneLoads) {
    // The second call after the one in SetUp; it must not make another root.
    Sound::Initialize();
    int roots = 0;
    for (engine::Node* r : world().roots()) roots += r->name() == "Sound";
    EXPECT_EQ(roots, 1);
    Sound::PlayBGM("game", 1);
    TempContent content;
    content.WriteJson("Scenes/Plain", R"({"nodes":[{"name":"Plain"}]})");
    world().LoadScene("Plain");
    Steps(2);
    // Alive is asserted first, because the line after next goes through the player and would fail
    // badly on a dead one.
    ASSERT_TRUE(Sound::parent.alive());
    ASSERT_TRUE(Sound::BGM["game"].alive());
    EXPECT_TRUE(Sound::BGM["game"]->audioSource->isPlaying());
}

TEST_F(SoundTest, SameMusicAgainChangesNothingOtherMusicReplacesIt) {
    Sound::PlayBGM("game", 1);
    // The reference watches this one player, so the test can tell whether a later call kept it or
    // put another in its place.
    const engine::Ref<SoundPlayer> first = Sound::BGM["game"];
    Seconds(20);  // longer than the clip: the music loops
    ASSERT_TRUE(first.alive());
    ASSERT_TRUE(first->audioSource->isPlaying());
    EXPECT_TRUE(first->audioSource->loop);

    // The same player must still be there, not a new one with the same name, or the music would
    // start over.
    Sound::PlayBGM("game", 1);
    EXPECT_TRUE(first.alive());
    EXPECT_EQ(Sound::BGM["game"].get(), first.get());
    EXPECT_EQ(PlayersNamed("BGM_game"), 1);
    EXPECT_TRUE(first->audioSource->isPlaying());

    Sound::PlayBGM("Title", 1);
    // No frame has passed since the call, so the old player must already be gone when PlayBGM
    // returns.
    EXPECT_FALSE(first.alive());
    EXPECT_EQ(Sound::BGM.size(), 1u);
    EXPECT_EQ(PlayersNamed("BGM_game"), 0);
    EXPECT_EQ(PlayersNamed("BGM_Title"), 1);
}

// An effect is cut only by itself. Another effect keeps its own player and entry and plays on
// alongside.
TEST_F(SoundTest, SameEffectCutsTheFirstOthersOverlap) {
    Sound::PlaySE("pyoko", 1);
    const engine::Ref<SoundPlayer> first = Sound::SE["pyoko"];
    Sound::PlaySE("item_get", 1);
    Steps(3);
    ASSERT_TRUE(first.alive());
    Sound::PlaySE("pyoko", 1);
    EXPECT_FALSE(first.alive());
    EXPECT_TRUE(Sound::SE["pyoko"].alive());
    EXPECT_EQ(PlayersNamed("SE_pyoko"), 1);
    EXPECT_TRUE(Sound::SE["item_get"].alive()) << "a different effect keeps playing";
    EXPECT_EQ(Sound::SE["pyoko"]->audioSource->volume(), 1.0f);
}

TEST_F(SoundTest, EffectNodeGoesWithin05SecondsAfterItsClipEnds) {
    for (const char* name : {"pyoko", "item_get", "Owari"}) {
        SCOPED_TRACE(name);
        const double length = engine::Resources::LoadClip(std::string("Sounds/SE/") + name)->length;
        ASSERT_GT(length, 0.0);
        // Measured in game time, which moves only with Steps, so the result does not depend on the
        // speed of the machine.
        const double started = now();
        Sound::PlaySE(name, 1);
        const engine::Ref<SoundPlayer> player = Sound::SE[name];
        while (player.alive() && now() - started < 5) Steps(1);
        const double lived = now() - started;
        EXPECT_GE(lived, length);
        // The node may outlast its clip by up to 0.5 s, plus one frame for the step at which the
        // loop notices. A clip of 0.3 s could thus live for about 0.82 s.
        EXPECT_LE(lived, length + 0.5 + 1.0 / 60);
        EXPECT_EQ(PlayersNamed(std::string("SE_") + name), 0);
    }
}

TEST_F(SoundTest, MissingClipPlaysNothing) {
    Sound::PlaySE("no_such_effect", 1);
    // Asked with count before the next line uses the square brackets, which would add a missing
    // entry themselves.
    EXPECT_EQ(Sound::SE.count("no_such_effect"), 1u);
    EXPECT_FALSE(Sound::SE["no_such_effect"].alive()) << "removed at once, without a frame";
    EXPECT_EQ(PlayersNamed("SE_no_such_effect"), 0);
    Sound::PlaySE("no_such_effect", 1);  // the stale entry is replaced without trouble
    EXPECT_EQ(PlayersNamed("SE_no_such_effect"), 0);

    // Music without a clip stays, silent, until stopped.
    Sound::PlayBGM("no_such_music", 1);
    // An effect without a clip is removed at once, but music without one must still have its
    // player after a full second.
    Steps(60);
    ASSERT_TRUE(Sound::BGM["no_such_music"].alive());
    EXPECT_FALSE(Sound::BGM["no_such_music"]->audioSource->isPlaying());
    Sound::StopBGM(0.2f);
    // Checked without a step, so the player must be gone as soon as StopBGM returns.
    EXPECT_EQ(Players(), 0u);
}

TEST_F(SoundTest, StopsRemovePlayersAndEntries) {
    Sound::PlayBGM("game", 1);
    Sound::PlaySE("item_get", 1);
    Sound::PlaySE("Owari", 1);
    Sound::StopSE("item_get");
    // Stopping an effect that was never played must do nothing and leave the others alone.
    Sound::StopSE("never_played");
    EXPECT_EQ(Sound::SE.count("item_get"), 0u);
    EXPECT_EQ(PlayersNamed("SE_item_get"), 0);
    EXPECT_EQ(PlayersNamed("SE_Owari"), 1);

    Sound::StopAllSound();
    EXPECT_TRUE(Sound::BGM.empty());
    EXPECT_TRUE(Sound::SE.empty());
    EXPECT_EQ(Players(), 0u);
    // The back end must hold no voice either, since a voice could outlive its removed node.
    EXPECT_EQ(engine::Audio::Out().VoiceCount(), 0u);
}

TEST_F(SoundTest, SwitchIsSavedAndReadAtTheNextStart) {
    EXPECT_TRUE(Sound::isEnable()) << "a fresh install starts with sound on";
    EXPECT_EQ(Master(), 1.0f);

    Sound::PlayBGM("game", 1);
    Sound::SetSoundDisable();
    EXPECT_FALSE(Sound::isEnable());
    EXPECT_EQ(Master(), 0.0f);
    // The default of -1 tells a stored 0 from a value that was never written.
    EXPECT_EQ(engine::SaveStore().Get("Sound_enable", -1), 0);
    EXPECT_TRUE(Logged("音出ない"));
    // Switching off only takes the master volume to 0. The music keeps running, so it can be heard
    // again once sound is switched on.
    EXPECT_TRUE(Sound::BGM["game"]->audioSource->isPlaying()) << "switching off does not stop the music";

    // After this, Initialize has to take the switch from the save; the master volume of 0 shows
    // that it did.
    RestartProcess();
    Sound::Initialize();
    EXPECT_FALSE(Sound::isEnable());
    EXPECT_EQ(Master(), 0.0f) << "the restart starts silent";

    Sound::SetSoundEnable();
    EXPECT_EQ(Master(), 1.0f);
    EXPECT_EQ(engine::SaveStore().Get("Sound_enable", -1), 1);
    EXPECT_TRUE(Logged("音出る"));
}

TEST_F(SoundTest, OnlyAStoredOneMeansSoundOn) {
    // A missing value counts as on, for a first start. Of the stored values only 1 does, so 2 and
    // -1 mean off just like 0.
    const std::pair<std::optional<int32_t>, bool> cases[] = {{std::nullopt, true}, {1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& [stored, on] : cases) {
        SCOPED_TRACE(stored ? std::to_string(*stored) : "missing");
        // Clears the value of the row before, which would otherwise still be there in a row that
        // needs it missing.
        engine::SaveStore().DeleteAll();
        if (stored) engine::SaveStore().Set("Sound_enable", *stored);
        RestartProcess();
        Sound::Initialize();
        EXPECT_EQ(Sound::isEnable(), on);
        EXPECT_EQ(Master(), on ? 1.0f : 0.0f);
    }
}

}  // namespace
}  // namespace frametest
