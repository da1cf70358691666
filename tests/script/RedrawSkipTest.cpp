// Skipping the draw of a frame that shows nothing new, or drawing again only
// the part of it that changed, must never show a stale picture: a script
// played once so and once drawing every frame whole takes the same pictures,
// byte for byte, at every screenshot on the way. The walkthrough of the built
// rooms, and pictures a few frames apart through animations, fades, popups
// and scene changes, where most frames change only a little.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/script/RunGame.h"
#include "tests/script/ScriptFiles.h"

namespace {

namespace fs = std::filesystem;

const fs::path kScripts = fs::path(ESCAPE_TEST_SOURCE) / "tests" / "scripts";

std::set<std::string> Pictures(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".png") names.insert(e.path().filename().string());
    return names;
}

class RedrawSkip : public ::testing::TestWithParam<const char*> {};

TEST_P(RedrawSkip, ShowsTheSamePicturesAsDrawingEveryFrame) {
    const fs::path script = kScripts / GetParam();
    const std::string name = script.stem().string();
    fs::path dirs[2];
    for (int always = 0; always < 2; ++always) {
        const fs::path out = scripttest::FreshOutputDir(name + (always ? "-redraw-always" : "-redraw-skip"));
        const fs::path data = out / "data";
        fs::create_directories(data);
        auto args = scripttest::GameArgs(script, data, "final.png");
        if (always) args.push_back("--redraw-always");
        const auto run = scripttest::RunGame(args, out, out / "stderr.txt");
        ASSERT_TRUE(run.Succeeded()) << run.Outcome() << "\n" << run.output;
        dirs[always] = out;
    }
    const auto names = Pictures(dirs[0]);
    ASSERT_GT(names.size(), 10u) << "the script takes a picture at every step";
    EXPECT_EQ(Pictures(dirs[1]), names);
    for (const auto& picture : names)
        EXPECT_TRUE(scripttest::ReadFile(dirs[0] / picture) == scripttest::ReadFile(dirs[1] / picture))
            << picture << " differs";
}

INSTANTIATE_TEST_SUITE_P(Scripts, RedrawSkip,
                         ::testing::Values("play_through_room3.script", "redraw/close_pictures.script"),
                         [](const auto& info) {
                             std::string n = fs::path(info.param).stem().string();
                             return n;
                         });

}  // namespace
