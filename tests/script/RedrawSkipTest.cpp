// Skipping the draw of a frame that shows nothing new must never show a stale
// picture: the walkthrough of the built rooms, played once drawing only when
// something changed and once drawing every time, takes the same pictures,
// byte for byte, at every screenshot on the way.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/script/RunGame.h"
#include "tests/script/ScriptFiles.h"

namespace {

namespace fs = std::filesystem;

const fs::path kScript = fs::path(ESCAPE_TEST_SOURCE) / "tests" / "scripts" / "play_through_room3.script";

std::set<std::string> Pictures(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".png") names.insert(e.path().filename().string());
    return names;
}

TEST(RedrawSkip, ShowsTheSamePicturesAsDrawingEveryFrame) {
    fs::path dirs[2];
    for (int always = 0; always < 2; ++always) {
        const fs::path out = scripttest::FreshOutputDir(always ? "redraw-always" : "redraw-skip");
        const fs::path data = out / "data";
        fs::create_directories(data);
        auto args = scripttest::GameArgs(kScript, data, "final.png");
        if (always) args.push_back("--redraw-always");
        const auto run = scripttest::RunGame(args, out, out / "stderr.txt");
        ASSERT_TRUE(run.Succeeded()) << run.Outcome() << "\n" << run.output;
        dirs[always] = out;
    }
    const auto names = Pictures(dirs[0]);
    ASSERT_GT(names.size(), 10u) << "the walkthrough takes a picture of every room and close-up";
    EXPECT_EQ(Pictures(dirs[1]), names);
    for (const auto& name : names)
        EXPECT_EQ(scripttest::ReadFile(dirs[0] / name), scripttest::ReadFile(dirs[1] / name)) << name;
}

}  // namespace
