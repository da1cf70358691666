// The desktop window's stored place: kept across starts, other settings of
// the file left alone, a damaged file read as nothing stored, and a stored
// place fitted to the displays there are now.
#include "engine/WindowSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/engine/EngineFixture.h"

namespace {

using namespace engine;
using enginetest::EngineTest;
using enginetest::TempContent;

using WindowSettingsTest = EngineTest;

std::string Read(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(WindowSettingsTest, TheStateSurvivesARestartAndOtherSettingsStay) {
    TempContent dir;
    const std::string path = dir.dir() + "/settings.json";
    EXPECT_FALSE(WindowSettings::Load(path).has_value());  // first start: nothing stored

    dir.Write("settings.json", R"({"volume": 3})");
    const WindowState s{120, -40, 600, 1067, true};
    ASSERT_TRUE(WindowSettings::Save(path, s));
    EXPECT_EQ(WindowSettings::Load(path), s);
    EXPECT_EQ(nlohmann::json::parse(Read(path))["volume"], 3);

    const WindowState windowed{10, 20, 500, 900, false};
    ASSERT_TRUE(WindowSettings::Save(path, windowed));
    EXPECT_EQ(WindowSettings::Load(path), windowed);
}

TEST_F(WindowSettingsTest, ADamagedOrIncompleteFileReadsAsNothingStored) {
    TempContent dir;
    const std::string path = dir.dir() + "/settings.json";
    for (const char* bytes : {"{\"window\": {\"x\": 1,", "[1, 2]", R"({"window": {"x": 1, "y": 2}})",
                              R"({"window": {"x": 1, "y": 2, "width": 0, "height": 500}})",
                              R"({"window": {"x": "1", "y": 2, "width": 400, "height": 500}})"}) {
        dir.Write("settings.json", bytes);
        EXPECT_FALSE(WindowSettings::Load(path).has_value()) << bytes;
    }
    EXPECT_TRUE(Logged("cannot be read"));
    // Saving over a damaged file replaces it with a good one.
    dir.Write("settings.json", "{\"window\"");
    ASSERT_TRUE(WindowSettings::Save(path, {1, 2, 300, 400, false}));
    EXPECT_EQ(WindowSettings::Load(path), (WindowState{1, 2, 300, 400, false}));
}

TEST_F(WindowSettingsTest, AStoredPlaceIsFittedToTheDisplaysThereAreNow) {
    const std::vector<DisplayArea> two{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        WindowState stored, fitted;
    };
    const Case cases[] = {
        // on the second display: kept
        {{2000, 50, 600, 900, false}, {2000, 50, 600, 900, false}},
        // taller than its display: shrinks, stays in place
        {{100, 0, 700, 1300, true}, {100, 0, 700, 1080, true}},
        // on a display unplugged since: centred on the first
        {{5000, 100, 600, 900, false}, {660, 90, 600, 900, false}},
    };
    for (const auto& c : cases) EXPECT_EQ(WindowSettings::Fit(c.stored, two), c.fitted) << c.stored.x;
}

}  // namespace
