// A full play in each language, the looks at the clues included, recorded as
// it goes: the solver plays the game from a fresh start and every tap it
// gives, every wait and the checks after each step become script lines. It
// must reach the clear screen. After the solution or a room changed, the
// full-play scripts (tests/scripts/game_full_play*.script) are written anew:
//   ESCAPE_WRITE_GAME_SCRIPTS=tests/scripts build/escape_tests --gtest_filter='GameScripts.*'
// The scripts themselves run in CI like every other script.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>

#include "tests/game/GameDriver.h"

namespace gametest {
namespace {

using GameScripts = GameDriver;

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A fresh install up to the play screen, as a player meets it.
std::string Opening(const std::string& language) {
    std::string s = "# args: --language " + language + "\n" +
                    "# The whole game from a fresh install to the clear screen, every puzzle solved and\n"
                    "# every item used through the real tap path, with a tester's checks after each step.\n"
                    "# Written from the solution's data by tests/game/game_scripts_test.cpp.\n"
                    "until scene TitleScene\nuntil ad\nad close\nwait 1.5s\ntap ButtonStart\nuntil scene MangaScene\nwait 1s\n";
    for (int page = 0; page < 5; ++page) s += "tap ButtonNext\nwait 0.8s\n";
    s += "tap ButtonNext\nuntil scene GameScene\nwait 1s\nscreenshot room1.png\n";
    return s;
}

TEST_F(GameScripts, AFullPlayInEachLanguageReachesTheClearScreen) {
    const char* dir = std::getenv("ESCAPE_WRITE_GAME_SCRIPTS");
    for (const std::string language : {"Japanese", "English", "Spanish"}) {
        engine::SaveStore().DeleteAll();
        Initializer::language = language;
        StartIn(1);
        std::vector<std::string> lines;
        StartRecording(&lines);
        doLooks = true;
        const SolveResult r = Solve();
        Normalize();  // the ending pages into the clear screen
        record = nullptr;
        ASSERT_EQ(r.kind, SolveResult::Cleared) << r.message;
        EXPECT_EQ(world().sceneName(), "ClearScene");
        EXPECT_EQ(static_cast<size_t>(r.stepsDone), SolutionSteps().size()) << "every step, every look";
        if (!dir) continue;
        std::string script = Opening(language);
        for (const auto& line : lines) {
            script += line + "\n";
            // A player abroad meets no Japanese in any room, and a Spanish one no English left.
            if (language != "Japanese" && line.rfind("screenshot room", 0) == 0) script += "expect no-japanese\n";
            if (language == "Spanish" && line.rfind("screenshot room", 0) == 0) script += "expect no-untranslated\n";
        }
        script += "until scene ClearScene\nwait 1s\nexpect flag GameClear\nscreenshot clear.png\n";
        const std::string name = language == "Japanese" ? "game_full_play" : "game_full_play_" + Lower(language);
        std::ofstream(std::string(dir) + "/" + name + ".script") << script;
    }
}

}  // namespace
}  // namespace gametest
