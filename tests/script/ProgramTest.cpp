// The game program as a player or a developer starts it: without a display it
// says so in one line and stops with a non-zero code; a save it cannot read
// is set aside and the game starts on a fresh one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.h"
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

// A run ends the process as soon as the save is closed: what the script
// wrote is in the file, no write-ahead log is left beside it, a picture taken
// on the way is whole, even when the run failed after it, and the exit code
// is the run's. Only a build with a leak checker tears everything down first.
TEST(Program, ARunEndsWithItsSaveClosedItsPicturesWholeAndItsExitCode) {
    const fs::path out = scripttest::FreshOutputDir("Program/run_end");
    const fs::path data = out / "data";
    const scripttest::EnvChanges offscreen = {
        {"SDL_VIDEODRIVER", "offscreen"}, {"SDL_RENDER_DRIVER", "software"}, {"SDL_AUDIODRIVER", "dummy"}};
    bool tornDown = false;  // a build with a leak checker
#if defined(__SANITIZE_ADDRESS__)
    tornDown = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    tornDown = true;
#endif
#endif
    struct Case {
        bool headless;
        const char* script;
        int exitCode;
    };
    for (const Case& c : {Case{false, "until scene TitleScene\nset int Probe 7\nscreenshot shot.png\nwait 2f\n", 0},
                          Case{false, "until scene TitleScene\nset int Probe 8\nscreenshot shot.png\nexpect scene Nope\n", 1},
                          Case{true, "until scene TitleScene\nset int Probe 7\nscreenshot shot.png\nwait 2f\n", 0},
                          Case{true, "until scene TitleScene\nset int Probe 8\nscreenshot shot.png\nexpect scene Nope\n", 1}}) {
        const std::string what = std::string(c.headless ? "headless: " : "window: ") + c.script;
        fs::remove_all(data);
        fs::remove(out / "shot.png");
        fs::create_directories(data);
        WriteFile(out / "run.script", c.script);
        std::vector<std::string> args = {"--data-dir", data.string(), "--save", (data / "save.db").string(), "--script", "run.script"};
        if (c.headless) args.insert(args.begin(), "--headless");
        const auto run = scripttest::RunGame(args, out, out / "stderr.txt", std::chrono::seconds(60),
                                             c.headless ? scripttest::EnvChanges{} : offscreen);
        ASSERT_TRUE(run.exited) << what << run.Outcome() << "\n" << run.output;
        EXPECT_EQ(run.exitCode, c.exitCode) << what << run.output;
        EXPECT_EQ(run.output.find("the process ends without its teardown") == std::string::npos, tornDown) << what << run.output;
        EXPECT_FALSE(fs::exists(data / "save.db-wal")) << what << "the save was not closed\n" << run.output;
        engine::KeyValueStore save;
        ASSERT_TRUE(save.Open((data / "save.db").string()));
        EXPECT_EQ(save.Get("Probe"), c.exitCode == 0 ? 7 : 8) << what;
        const std::string png = scripttest::ReadFile(out / "shot.png");
        ASSERT_GT(png.size(), 16u) << what;
        EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND") << what << "the picture is cut short";
    }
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

// A second copy of the game on a save that another holds (its lock taken
// here as the first copy's process holds it): it plays from the progress,
// says so on screen, and leaves every file as it was, its window's settings
// included.
TEST(Program, ASecondCopyOnTheSaveSaysSoAndWritesNothing) {
    const fs::path out = scripttest::FreshOutputDir("Program/second_copy");
    const fs::path data = out / "data";
    fs::create_directories(data);
    const fs::path save = data / "save.db";
    const std::vector<std::string> args = {"--headless", "--data-dir", data.string(), "--save", save.string(),
                                           "--script", "probe.script"};
    WriteFile(out / "probe.script", "set int GameStart 1\nset int Item1 5\nuntil scene TitleScene\n");
    const auto first = scripttest::RunGame(args, out, out / "stderr.1.txt");
    ASSERT_TRUE(first.Succeeded()) << first.Outcome() << "\n" << first.output;

    const int lock = open((save.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(flock(lock, LOCK_EX | LOCK_NB), 0);
    auto files = [&] {
        std::vector<std::pair<std::string, std::string>> found;
        for (const auto& entry : fs::recursive_directory_iterator(data))
            found.emplace_back(entry.path().string(), entry.is_regular_file() ? scripttest::ReadFile(entry.path()) : "");
        std::sort(found.begin(), found.end());
        return found;
    };
    const auto before = files();
    WriteFile(out / "probe.script",
              "until scene TitleScene\n"
              "expect active HeldElsewhere\n"
              "expect int Item1 5\n"
              "set int Item1 0\n"
              "until ad\n"
              "ad close\n"
              "wait 1s\n"
              "tap ButtonContinue\n"
              "until scene GameScene\n"
              "wait 1s\n"
              "expect active HeldElsewhere\n");
    const auto second = scripttest::RunGame(args, out, out / "stderr.2.txt");
    // And in a window closed after a few frames, which keeps its place in the
    // settings beside the save when it owns it.
    const scripttest::EnvChanges offscreen = {
        {"SDL_VIDEODRIVER", "offscreen"}, {"SDL_RENDER_DRIVER", "software"}, {"SDL_AUDIODRIVER", "dummy"}};
    const auto windowed = scripttest::RunGame({"--data-dir", data.string(), "--save", save.string(), "--frames", "30"}, out,
                                              out / "stderr.3.txt", std::chrono::seconds(120), offscreen);
    close(lock);
    ASSERT_TRUE(second.Succeeded()) << second.Outcome() << "\n" << second.output;
    ASSERT_TRUE(windowed.Succeeded()) << windowed.Outcome() << "\n" << windowed.output;
    EXPECT_EQ(files(), before) << "the second copy changed a file";
}

// Screenshots are written beside the game, yet the run ends only once they
// are all on disk, and one that could not be written fails it.
TEST(Program, AScreenshotThatCannotBeWrittenFailsTheRunAndTheOthersAreWhole) {
    const fs::path out = scripttest::FreshOutputDir("Program/screenshot_fails");
    const fs::path data = out / "data";
    fs::create_directories(data);
    fs::create_directories(out / "taken.png");  // a folder where the picture should go
    WriteFile(out / "shots.script",
              "until scene TitleScene\n"
              "screenshot first.png\n"
              "screenshot taken.png\n"
              "wait 2f\n"
              "screenshot last.png\n");
    const std::vector<std::string> args = {"--headless", "--data-dir", data.string(), "--save",
                                           (data / "save.db").string(), "--script", "shots.script"};
    const auto run = scripttest::RunGame(args, out, out / "stderr.txt");
    ASSERT_TRUE(run.exited) << run.Outcome() << "\n" << run.output;
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("cannot write taken.png"), std::string::npos) << run.output;
    for (const char* whole : {"first.png", "last.png"}) {
        const std::string png = scripttest::ReadFile(out / whole);
        ASSERT_GT(png.size(), 16u) << whole;
        EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n") << whole;
        EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND") << whole << " is cut short";
    }
    for (const auto& entry : fs::directory_iterator(out)) EXPECT_NE(entry.path().extension(), ".part") << entry.path();
}

// Headless, pixels are only for pictures: a run without a screenshot decodes
// no page at all, and a screenshot decodes the pages it draws, not every page
// a node has shown on the way.
TEST(Program, AHeadlessRunDecodesOnlyThePagesItsPicturesDraw) {
    const fs::path out = scripttest::FreshOutputDir("Program/lazy_pages");
    const fs::path data = out / "data";
    fs::create_directories(data);
    auto pagesLoaded = [](const std::string& log) {
        std::vector<std::string> pages;
        for (size_t at = log.find("sheet "); at != std::string::npos; at = log.find("sheet ", at + 1)) {
            const size_t end = log.find('\n', at);
            const std::string line = log.substr(at, end - at);
            if (line.find(" loaded (") != std::string::npos) pages.push_back(line.substr(6, line.find(' ', 6) - 6));
        }
        return pages;
    };
    const std::string toTheOpening =
        "until scene TitleScene\nuntil ad\nad close\nwait 1.5s\ntap ButtonStart\nuntil scene MangaScene\nwait 1s\n";
    const std::vector<std::string> args = {"--headless", "--data-dir", data.string(), "--save",
                                           (data / "save.db").string(), "--script", "run.script"};
    WriteFile(out / "run.script", toTheOpening);
    const auto plain = scripttest::RunGame(args, out, out / "stderr.txt");
    ASSERT_TRUE(plain.Succeeded()) << plain.Outcome() << "\n" << plain.output;
    EXPECT_EQ(pagesLoaded(plain.output), std::vector<std::string>{}) << plain.output;

    fs::remove_all(data);
    fs::create_directories(data);
    WriteFile(out / "run.script", toTheOpening + "screenshot opening.png\n");
    const auto pictured = scripttest::RunGame(args, out, out / "stderr.2.txt");
    ASSERT_TRUE(pictured.Succeeded()) << pictured.Outcome() << "\n" << pictured.output;
    const std::vector<std::string> pages = pagesLoaded(pictured.output);
    EXPECT_FALSE(pages.empty()) << "the picture drew no page";
    for (const std::string& page : pages)
        EXPECT_EQ(page.rfind("Images/Title", 0), std::string::npos) << "the title was never drawn, yet " << page << " was decoded";
}

}  // namespace
