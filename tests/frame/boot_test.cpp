// Start-up: the boot scene reaching the title in either order, the persistent
// service nodes, the once-only initialisation, and the language rule.
#include "frame/BootManager.h"

#include "BuildSettings.h"
#include "FrameFixture.h"
#include "engine/Platform.h"
#include "engine/services/PushNotifications.h"
#include "frame/Initializer.h"

namespace frametest {
namespace {

using BootTest = FrameTest;

// Minimal one-component nodes, kept as JSON text so that a test can put them into a scene in the
// order it wants to try.
constexpr const char* kBootManagerNode = R"({"name":"BootManager","components":[{"type":"BootManager"}]})";
constexpr const char* kInitializerNode = R"({"name":"Initializer","components":[{"type":"Initializer"}]})";

// Joins the nodes in argument order. The comma is chosen from the last character so far: after "["
// none is added, after a node's closing "}" one is, so A and B give {"nodes":[A,B]} and an empty
// list still gives valid JSON.
std::string Scene(std::initializer_list<const char*> nodes) {
    std::string s = R"({"nodes":[)";
    for (const char* n : nodes) s += std::string(s.back() == '[' ? "" : ",") + n;
    return s + "]}";
}

// The cooked content with a title screen that does nothing: the title's own
// start-up is not under test here.
std::unique_ptr<TempContent> BootContent(const std::string& bootScene = "") {
    // Held by pointer because TempContent cannot be copied and its destructor switches the content
    // directory back; the caller must keep the result for as long as the world loads from it.
    auto content = std::make_unique<TempContent>();
    content->WriteJson("Scenes/TitleScene", R"({"nodes":[{"name":"TitleStub"}]})");
    if (!bootScene.empty()) content->WriteJson("Scenes/Boot", bootScene);
    return content;
}

int RootsNamed(engine::World& world, const std::string& name) {
    int n = 0;
    // Adds 1 for a root only if the name matches and it is persistent, so a node of the same name
    // that belongs to the scene is not counted.
    for (engine::Node* r : world.roots()) n += r->name() == name && r->persistent();
    return n;
}

TEST_F(BootTest, BootSceneReachesTheTitleWhicheverStartsFirst) {
    struct Case {
        const char* name;
        std::string bootScene;  // empty: the game's own
        // Steps needed after LoadScene returns; 0 means the title is already the current scene by
        // then.
        int framesToTitle;
    };
    const Case cases[] = {
        {"the game's boot scene", "", 1},
        {"boot manager first", Scene({kBootManagerNode, kInitializerNode}), 1},
        {"initializer first", Scene({kInitializerNode, kBootManagerNode}), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears Initializer::isInitialized and the other statics left by the previous case, which
        // would otherwise count as a finished start-up.
        RestartProcess();
        const auto content = BootContent(c.bootScene);
        // A value other than 1.0, so that the check below proves start-up sets the time scale
        // itself.
        world().clock().SetTimeScale(0.5);

        world().LoadScene("Boot");
        int frames = 0;
        // The scene is checked before the first step, which lets a case count 0 frames; the limit
        // of 10 ends the loop if the title is never reached.
        while (world().sceneName() != "TitleScene" && frames < 10) {
            Steps(1);
            ++frames;
        }
        EXPECT_EQ(world().sceneName(), "TitleScene");
        EXPECT_EQ(frames, c.framesToTitle);
        Steps(2);

        EXPECT_NE(world().FindByName("TitleStub"), nullptr);
        for (const char* gone : {"BootManager", "Initializer"}) {
            for (engine::Node* r : world().roots()) EXPECT_NE(r->name(), gone);
        }
        for (const char* kept : {"AdController", "VideoScript", "BlackOut", "SaveNotice", "Sound"}) EXPECT_EQ(RootsNamed(world(), kept), 1) << kept;
        EXPECT_TRUE(Initializer::isInitialized);
        EXPECT_TRUE(Sound::isInitialized);
        ASSERT_TRUE(BlackOutController::GO.alive());
        EXPECT_FALSE(BlackOutController::GO->activeSelf());
        EXPECT_EQ(Initializer::language, engine::Platform::SystemLanguage());
        EXPECT_EQ(world().clock().timeScale(), 1.0);
        EXPECT_TRUE(engine::PushNotifications::started());
        EXPECT_EQ(engine::PushNotifications::inFocusDisplaying(), engine::PushNotifications::InFocusDisplay::Notification);
    }
}

TEST_F(BootTest, BootManagerWaitsForTheInitializerEveryFrame) {
    const auto content = BootContent(Scene({kBootManagerNode}));
    world().LoadScene("Boot");
    Steps(120);
    EXPECT_EQ(world().sceneName(), "Boot");
    // Stands in for the absent Initializer: the flag alone releases the wait, within one frame.
    Initializer::isInitialized = true;
    Steps(1);
    EXPECT_EQ(world().sceneName(), "TitleScene");
}

TEST_F(BootTest, SecondInitializerDoesNothing) {
    const auto content = BootContent();
    world().LoadScene("Boot");
    Steps(3);
    ASSERT_EQ(world().sceneName(), "TitleScene");
    // Both values are marks: a repeated initialisation would put back the system language and a
    // time scale of 1.0.
    Initializer::language = "Japanese";
    world().clock().SetTimeScale(0.5);
    const size_t nodes = world().NodeCount();

    engine::Node* again = Build(kInitializerNode);
    Steps(3);
    EXPECT_TRUE(again->handle().alive()) << "its node is left alone";
    // The one extra node is the one just built, so no service node was created a second time.
    EXPECT_EQ(world().NodeCount(), nodes + 1);
    EXPECT_EQ(Initializer::language, "Japanese");
    EXPECT_EQ(world().clock().timeScale(), 0.5);
    for (const char* kept : {"AdController", "VideoScript", "BlackOut", "SaveNotice", "Sound"}) EXPECT_EQ(RootsNamed(world(), kept), 1) << kept;
}

TEST_F(BootTest, MissingFadeTemplateStillStartsTheGameWithItsSound) {
    const auto content = BootContent();
    // Deletes only the link in the temporary copy, and must precede LoadScene, which starts the
    // initialisation that needs the template.
    content->Remove("Prefabs/BlackOut.json");
    engine::SaveStore().Set("Sound_enable", 0);
    world().LoadScene("Boot");
    Steps(3);
    EXPECT_EQ(world().sceneName(), "TitleScene");
    EXPECT_TRUE(Logged("content error in fade layer: missing template Prefabs/BlackOut"));
    EXPECT_TRUE(Sound::isInitialized);
    EXPECT_EQ(RootsNamed(world(), "Sound"), 1);
    EXPECT_FALSE(Sound::isEnable()) << "the saved sound switch is honoured";
    EXPECT_EQ(engine::Audio::Out().MasterVolume(), 0.0f);
}

// The push service logs its start with the app identifier shortened: the
// identifier is a setting of the build and never appears whole in a log.
TEST_F(BootTest, PushServiceStartIsLoggedWithoutTheWholeAppIdentifier) {
    const auto content = BootContent();
    engine::ClearLogHistory();
    world().LoadScene("Boot");
    Steps(3);
    ASSERT_EQ(world().sceneName(), "TitleScene");
    const std::string id = settings::PushAppId;
    // Also guards the substr(32) below, which throws on a shorter string; with 36 characters the
    // log shows the first four and the last four.
    ASSERT_EQ(id.size(), 36u) << "a UUID";
    EXPECT_TRUE(Logged("push notifications ready for app " + id.substr(0, 4) + "…" + id.substr(32) +
                       " (no push channel on this platform)"));
    for (const auto& line : engine::LogHistory()) EXPECT_EQ(line.find(id), std::string::npos) << line;
}

TEST(LanguageRule, JapaneseOnlyForTheExactName) {
    const std::pair<const char*, bool> cases[] = {
        {"Japanese", true}, {"japanese", false}, {"JAPANESE", false}, {"Japanese ", false},
        {"English", false}, {"French", false},   {"Unknown", false},  {"", false},
    };
    // This test runs without the FrameTest fixture, so nothing else restores the static language
    // for later tests.
    const std::string saved = Initializer::language;
    for (const auto& [language, japanese] : cases) {
        Initializer::language = language;
        EXPECT_EQ(Initializer::IsJapanese(), japanese) << '"' << language << '"';
    }
    Initializer::language = saved;
}

}  // namespace
}  // namespace frametest
