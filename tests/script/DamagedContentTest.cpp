// Damaged content, as a broken install or a bad edit leaves it: what a
// screen cannot work without (its layout, its atlas index, its font) stops
// the game with one line naming the file and the field, and exit code 4; an
// extra that is missing (a sound, a picture) is a warning, and the game plays
// on. Each case is a copy of the cooked content (links to its files) with one
// file damaged, played from the title to the play and hint screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/script/RunGame.h"

namespace {

namespace fs = std::filesystem;

// The title (its start-up advert closed), continue into the play screen,
// then the hint screen.
constexpr const char* kWalk =
    "set int GameStart 1\n"
    "until scene TitleScene\n"
    "until ad\n"
    "ad close\n"
    "wait 1.5s\n"
    "tap ButtonContinue\n"
    "until scene GameScene\n"
    "wait 1s\n"
    "open scene HintScene\n"
    "until scene HintScene\n"
    "wait 1s\n";

// The content's folders made anew, each file a link to the real one.
void LinkTree(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        const fs::path target = to / fs::relative(entry.path(), from);
        if (entry.is_directory()) fs::create_directories(target);
        else fs::create_symlink(entry.path(), target);
    }
}

void Replace(const fs::path& file, const std::string& bytes) {
    fs::remove(file);  // a link to the real file: the copy gets its own
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string Cut(const fs::path& file, size_t keep) { return scripttest::ReadFile(file).substr(0, keep); }

std::string Swapped(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = scripttest::ReadFile(file);
    const size_t at = text.find(from);
    if (at == std::string::npos) return text;  // the test's own check below then fails
    return text.replace(at, from.size(), to);
}

// What the program printed itself: the lines that are not the log's.
std::vector<std::string> OwnLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("INFO: ", 0) != 0 && line.rfind("WARN: ", 0) != 0 && !line.empty()) lines.push_back(line);
    return lines;
}

TEST(DamagedContent, WhatAScreenNeedsStopsTheGameInOneLineAndExtrasAreWarnings) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& content)> damage;
        int exitCode;
        std::string line;  // the last line starts with it (a stop), or a warning logged (an extra)
    };
    const Case cases[] = {
        {"title layout cut short",
         [](const fs::path& c) { Replace(c / "Scenes/TitleScene.json", Cut(c / "Scenes/TitleScene.json", 400)); }, 4,
         "damaged content: scene TitleScene: Scenes/TitleScene.json is not valid JSON: parse error at line"},
        {"play layout with a field of the wrong type",
         [](const fs::path& c) {
             Replace(c / "Scenes/GameScene.json",
                     Swapped(c / "Scenes/GameScene.json", "\"reference\": [750, 1334]", "\"reference\": \"750x1334\""));
         },
         4, "damaged content: Scenes/GameScene: node 'CanvasUI': CanvasScaler: "},
        {"title atlas index missing", [](const fs::path& c) { fs::remove(c / "Images/Title.json"); }, 4,
         "damaged content: Scenes/TitleScene: node 'Background': Image: atlas Images/Title: its index Images/Title.json "
         "is missing"},
        {"room layout that is no JSON",
         [](const fs::path& c) { Replace(c / "Prefabs/Room1/Room1.json", "{\"name\": \"Room1\", "); }, 4,
         "damaged content: template Prefabs/Room1/Room1: Prefabs/Room1/Room1.json is not valid JSON: parse error"},
        {"hint atlas index that is no object",
         [](const fs::path& c) { Replace(c / "Images/GameUI_Texture.json", "[]"); }, 4,
         "damaged content: Scenes/HintScene: node 'Background': Image: atlas Images/GameUI_Texture: the index must "
         "be an object"},
        {"font cut short", [](const fs::path& c) { Replace(c / "Fonts/ipaexg.ttf", Cut(c / "Fonts/ipaexg.ttf", 4096)); },
         4, "damaged content: the font Fonts/ipaexg.ttf is cut short"},
        {"title music missing", [](const fs::path& c) { fs::remove(c / "Sounds/BGM/Title.ogg"); }, 0,
         "WARN: missing sound Sounds/BGM/Title.ogg"},
        {"hint pictures missing",
         [](const fs::path& c) {
             for (const char* page : {"GameUI_Texture.qoi", "GameUI_Texture_2.qoi", "GameUI_Texture_3.qoi"})
                 fs::remove(c / "Images" / page);
         },
         0, "WARN: cannot read sprite sheet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path out = scripttest::FreshOutputDir(std::string("DamagedContent/") + c.name);
        const fs::path content = out / "content";
        LinkTree(fs::absolute(ESCAPE_TEST_CONTENT), content);
        c.damage(content);
        std::ofstream(out / "walk.script") << kWalk;
        fs::create_directories(out / "data");
        const auto run = scripttest::RunGame({"--headless", "--content", content.string(), "--data-dir", (out / "data").string(),
                                              "--save", (out / "data" / "save.db").string(), "--script", "walk.script",
                                              "--screenshot", "final.png"},
                                             out, out / "stderr.txt", std::chrono::seconds(120));
        ASSERT_TRUE(run.exited) << run.Outcome() << "\n" << run.output;
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        const auto own = OwnLines(run.output);
        if (c.exitCode != 0) {
            ASSERT_EQ(own.size(), 1u) << run.output;
            EXPECT_EQ(own[0].rfind(c.line, 0), 0u) << own[0];
        } else {
            EXPECT_TRUE(own.empty()) << run.output;
            EXPECT_NE(run.output.find(c.line), std::string::npos) << run.output;
        }
    }
}

}  // namespace
