// The game program as a player or a developer starts it: without a display it
// says so in one line and stops with a non-zero code; a save it cannot read
// is set aside and the game starts on a fresh one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/script/RunGame.h"

namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

TEST(Program, WithoutADisplaySaysSoInOneLineAndExitsNonZero) {
    const fs::path out = scripttest::FreshOutputDir("Program/no_display");
    // An X11 display was asked for, and there is none.
    const scripttest::EnvChanges noDisplay = {
        {"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}};
    const auto run = scripttest::RunGame({"--data-dir", (out / "data").string(), "--save", (out / "data" / "save.db").string()},
                                         out, out / "stderr.txt", std::chrono::seconds(60), noDisplay);
    ASSERT_TRUE(run.exited) << run.Outcome() << "\n" << run.output;
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.output, "No display found; run with --headless to play without a window.\n");
}

// A script in a window: the same runner and fixed steps, each frame shown (on
// SDL's offscreen display, asked for by name, with its dummy sound device).
TEST(Program, AScriptPlaysInAWindowAndShowsItsFrames) {
    const fs::path out = scripttest::FreshOutputDir("Program/window_script");
    fs::create_directories(out / "data");
    WriteFile(out / "walk.script",
              "until scene TitleScene\n"
              "until ad\n"
              "ad close\n"
              "wait 1.5s\n"
              "screenshot title.png\n"
              "tap ButtonSound\n"
              "wait 10f\n"
              "expect int Sound_enable 0\n");
    const scripttest::EnvChanges offscreen = {
        {"SDL_VIDEODRIVER", "offscreen"}, {"SDL_RENDER_DRIVER", "software"}, {"SDL_AUDIODRIVER", "dummy"}};
    const auto run = scripttest::RunGame({"--data-dir", (out / "data").string(), "--save", (out / "data" / "save.db").string(),
                                          "--script", "walk.script", "--screenshot", "final.png"},
                                         out, out / "stderr.txt", std::chrono::seconds(60), offscreen);
    ASSERT_TRUE(run.Succeeded()) << run.Outcome() << "\n" << run.output;
    EXPECT_NE(run.output.find("scripted window run ended after"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(" 0 of them drawn"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("audio device ready"), std::string::npos) << "the dummy device took over\n" << run.output;
    for (const char* png : {"title.png", "final.png"})
        EXPECT_EQ(scripttest::ReadFile(out / png).substr(1, 3), "PNG") << png;
}

TEST(Program, AnUnreadableSaveIsSetAsideAndTheGameStartsOnAFreshOne) {
    const fs::path out = scripttest::FreshOutputDir("Program/corrupt_save");
    const fs::path data = out / "data";
    fs::create_directories(data);
    const std::string garbage = "this was never a save file\n";
    WriteFile(data / "save.db", garbage);
    WriteFile(out / "probe.script",
              "until scene TitleScene\n"
              "expect log \"moved it aside\"\n"
              "expect int Probe 0\n"
              "set int Probe 7\n");
    const std::vector<std::string> args = {"--headless", "--data-dir", data.string(), "--save",
                                           (data / "save.db").string(), "--script", "probe.script"};

    const auto run = scripttest::RunGame(args, out, out / "stderr.txt");
    ASSERT_TRUE(run.Succeeded()) << run.Outcome() << "\n" << run.output;

    std::vector<fs::path> asides;
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.path().filename().string().rfind("save.db.corrupt-", 0) == 0) asides.push_back(entry.path());
    ASSERT_EQ(asides.size(), 1u) << run.output;
    EXPECT_EQ(scripttest::ReadFile(asides[0]), garbage) << "kept byte for byte";

    // The fresh save is the one the game goes on with.
    WriteFile(out / "probe.script", "until scene TitleScene\nexpect int Probe 7\n");
    const auto again = scripttest::RunGame(args, out, out / "stderr.2.txt");
    EXPECT_TRUE(again.Succeeded()) << again.Outcome() << "\n" << again.output;
}

}  // namespace
