// The desktop window's stored place: kept across starts, other settings of
// the file left alone, a bad file read as missing values and written anew,
// and a stored place fitted to the displays there are now.
#include "engine/WindowSettings.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <optional>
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

// Every bad file: loaded without a throw or a crash, the bad values read as
// missing, said in one log line, and replaced whole by the next save.
TEST_F(WindowSettingsTest, ABadFileReadsAsMissingValuesAndIsWrittenAnew) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string deepObject = [] {
        std::string s;
        for (int i = 0; i < 100000; ++i) s += "{\"a\":";
        return s + "1" + std::string(100000, '}');
    }();
    const std::optional<WindowState> none;
    const WindowState placed{1, 2, 400, 500, false};
    struct Case {
        const char* what;
        std::string bytes;
        std::optional<WindowState> loaded;
    };
    const Case cases[] = {
        {"cut short", "{\"window\": {\"x\": 1,", none},
        {"an array", "[1, 2]", none},
        {"no size", R"({"window": {"x": 1, "y": 2}})", none},
        {"a zero width", R"({"window": {"x": 1, "y": 2, "width": 0, "height": 500}})", none},
        {"a 1x1 size", R"({"window": {"x": 1, "y": 2, "width": 1, "height": 1}})", none},
        {"a text position", R"({"window": {"x": "1", "y": 2, "width": 400, "height": 500}})", none},
        {"an INT_MAX position", R"({"window": {"x": 2147483647, "y": 2147483647, "width": 400, "height": 500}})", none},
        {"a position beyond 64 bits", R"({"window": {"x": 1e300, "y": 18446744073709551615, "width": 400, "height": 500}})", none},
        {"a window that is a number", R"({"window": 7})", none},
        {"fullscreen 1", R"({"window": {"x": 1, "y": 2, "width": 400, "height": 500, "fullscreen": 1}})", placed},
        {"fullscreen yes", R"({"window": {"x": 1, "y": 2, "width": 400, "height": 500, "fullscreen": "yes"}})", placed},
        {"fullscreen null", R"({"window": {"x": 1, "y": 2, "width": 400, "height": 500, "fullscreen": null}})", placed},
        {"an array 100,000 deep", deep, none},
        {"an object 100,000 deep", "{\"window\": {\"x\": 1}, \"other\": " + deepObject + "}", none},
    };
    for (const auto& c : cases) {
        TempContent dir;
        const std::string path = dir.dir() + "/settings.json";
        dir.Write("settings.json", c.bytes);
        engine::ClearLogHistory();
        EXPECT_EQ(WindowSettings::Load(path), c.loaded) << c.what;
        EXPECT_EQ(engine::LogHistory().size(), 1u) << c.what;
        const WindowState s{30, 40, 600, 900, true};
        ASSERT_TRUE(WindowSettings::Save(path, s)) << c.what;
        EXPECT_EQ(WindowSettings::Load(path), s) << c.what;
        EXPECT_TRUE(nlohmann::json::parse(Read(path), nullptr, false).is_object()) << c.what;
    }
}

TEST_F(WindowSettingsTest, ASettingsFileThatIsADirectoryIsLeftAloneAndSaidOnce) {
    TempContent dir;
    const std::string path = dir.dir() + "/settings.json";
    std::filesystem::create_directory(path);
    EXPECT_FALSE(WindowSettings::Load(path).has_value());
    EXPECT_TRUE(Logged("not a file"));
    engine::ClearLogHistory();
    EXPECT_FALSE(WindowSettings::Save(path, {1, 2, 300, 400, false}));
    EXPECT_FALSE(WindowSettings::Save(path, {1, 2, 300, 400, true}));  // a second toggle is not said again
    EXPECT_EQ(engine::LogHistory().size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(path));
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
        // at the far end of the coordinates: no overflow, centred on the first
        {{INT_MAX, INT_MAX, INT_MAX, INT_MAX, false}, {0, 0, 1920, 1080, false}},
        {{INT_MIN, INT_MIN, 600, 900, false}, {660, 90, 600, 900, false}},
    };
    for (const auto& c : cases) EXPECT_EQ(WindowSettings::Fit(c.stored, two), c.fitted) << c.stored.x;
}

}  // namespace
