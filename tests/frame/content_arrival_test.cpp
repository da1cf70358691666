// Content still downloading (the browser's later packages): a screen change
// whose scene has not arrived waits in the black with the loading line, the
// frame loop going on, and builds the scene once it is in; the list of later
// files that the web build puts in the first package.
#include "engine/ContentArrival.h"

#include <set>
#include <string>

#include "engine/components/Text.h"
#include "frame/LayoutController.h"

#include "FrameFixture.h"
#include "MissingContent.h"

namespace frametest {
namespace {

using testutil::MissingContent;

class ContentArrivalTest : public FrameTest {
protected:
    void TearDown() override {
        engine::ContentArrival::SetSource(nullptr);
        FrameTest::TearDown();
    }
};

constexpr const char* kOld = R"({"nodes":[{"name":"OldScreen"}]})";
constexpr const char* kNew = R"({"nodes":[{"name":"NewScreen"}]})";

TEST_F(ContentArrivalTest, SceneChangeWaitsInTheBlackUntilItsSceneArrives) {
    TempContent content;
    content.WriteJson("Scenes/Old", kOld);
    content.WriteJson("Scenes/Later", kNew);
    std::set<std::string> missing{"Scenes/Later.json"};
    double progress = 0.25;
    engine::ContentArrival::SetSource(std::make_unique<MissingContent>(&missing, &progress));
    MakeFadeLayer();
    engine::Node* loading = world().Instantiate("Prefabs/Loading");
    world().KeepAcrossScenes(loading);
    engine::Node* line = loading->FindChild("LoadingLine");
    ASSERT_NE(line, nullptr);
    world().LoadScene("Old");
    Steps(2);
    EXPECT_FALSE(line->activeSelf());

    LayoutController::ChangeScene("Later");
    Steps(300);  // five seconds in the black
    EXPECT_EQ(world().sceneName(), "Old");
    EXPECT_NE(world().FindByName("OldScreen"), nullptr) << "nothing of the old screen is taken down yet";
    EXPECT_TRUE(BlackOutController::isBlackOuting) << "taps stay blocked";
    EXPECT_FLOAT_EQ(BlackOutController::SR->color.a, 1.0f);
    EXPECT_TRUE(line->activeSelf());
    const std::string quarter = line->GetComponent<engine::Text>()->text;
    EXPECT_NE(quarter.find("25%"), std::string::npos) << quarter;
    progress = 0.8;
    Steps(1);
    EXPECT_NE(line->GetComponent<engine::Text>()->text.find("80%"), std::string::npos) << "the line follows the download";

    missing.clear();
    Steps(1);
    EXPECT_EQ(world().sceneName(), "Later");
    EXPECT_NE(world().FindByName("NewScreen"), nullptr);
    EXPECT_TRUE(Logged("waiting in the black for content still downloading: Scenes/Later"));
    Steps(1);
    EXPECT_FALSE(line->activeSelf());
    Steps(20);
    EXPECT_FALSE(BlackOutController::isBlackOuting);
    EXPECT_FALSE(BlackOutController::GO->activeSelf());
}

// What has arrived goes on without a frame's delay: the fade is as long as ever.
TEST_F(ContentArrivalTest, SceneThatHasArrivedLoadsAtOnce) {
    TempContent content;
    content.WriteJson("Scenes/Old", kOld);
    content.WriteJson("Scenes/Here", kNew);
    std::set<std::string> missing{"Scenes/Elsewhere.json"};
    double progress = 0;
    engine::ContentArrival::SetSource(std::make_unique<MissingContent>(&missing, &progress));
    MakeFadeLayer();
    world().LoadScene("Old");
    Steps(2);
    LayoutController::ChangeScene("Here");
    Steps(14);
    EXPECT_EQ(world().sceneName(), "Here");
    EXPECT_FALSE(engine::ContentArrival::AnyoneWaiting());
}

// The web build's list: only the files it names are waited for, each until
// it is in the content directory; no list or a broken one waits for nothing.
TEST_F(ContentArrivalTest, ListOfLaterFilesInTheContentDirectory) {
    struct Case {
        const char* list;  // nullptr: no list file
        bool waitsForRoom2;
    };
    const Case cases[] = {
        {nullptr, false},
        {R"({"files": ["Prefabs/Room2/Room2.json", "Images/Room2.json"]})", true},
        {R"({"files": ["Prefabs/Room2/Room2.json", 7]})", false},
        {R"({"files": "Prefabs/Room2/Room2.json"})", false},
        {"not json", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list ? c.list : "no list");
        TempContent content;
        content.Remove("Prefabs/Room2/Room2.json");
        if (c.list) {
            std::ofstream(fs::path(engine::Resources::ContentDir()) / engine::ContentArrival::kListFile) << c.list;
        }
        engine::ClearLogHistory();
        engine::ContentArrival::UseContentDirectory();
        EXPECT_EQ(engine::ContentArrival::Arrived({"Prefabs/Room2/Room2"}), !c.waitsForRoom2);
        EXPECT_TRUE(engine::ContentArrival::Arrived({"Prefabs/Room1/Room1", "Sounds/SE/pyoko"}))
            << "files not listed are never waited for";
        if (c.list && !c.waitsForRoom2) {
            EXPECT_TRUE(Logged(std::string(engine::ContentArrival::kListFile) +
                               " lists no files as an array of strings: nothing is waited for"));
        }
        content.WriteJson("Prefabs/Room2/Room2", R"({"root":{"name":"Room2"}})");
        EXPECT_TRUE(engine::ContentArrival::Arrived({"Prefabs/Room2/Room2"})) << "there once it is written";
        engine::ContentArrival::SetSource(nullptr);
    }
}

}  // namespace
}  // namespace frametest
