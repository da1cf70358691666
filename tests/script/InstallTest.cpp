// The install rule: the program, its content, a desktop entry and an icon
// land where a Debian desktop looks, the program stripped when asked, and
// the installed program plays from its installed content (not from the
// build's).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/script/RunGame.h"

namespace {

namespace fs = std::filesystem;

TEST(Install, TheInstalledProgramPlaysFromItsInstalledContent) {
    const fs::path out = scripttest::FreshOutputDir("install");
    const fs::path prefix = out / "prefix";
    const std::string command = std::string("\"") + ESCAPE_CMAKE_COMMAND + "\" --install \"" +
                                scripttest::BuildDir().string() + "\" --strip --prefix \"" + prefix.string() + "\" > \"" +
                                (out / "install.txt").string() + "\" 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << scripttest::ReadFile(out / "install.txt");
    for (const char* file : {"bin/spaceship-escape", "share/spaceship-escape/content/Scenes/TitleScene.json",
                             "share/spaceship-escape/content/Fonts/ipaexg.ttf",
                             "share/applications/spaceship-escape.desktop",
                             "share/icons/hicolor/256x256/apps/spaceship-escape.png"})
        EXPECT_TRUE(fs::exists(prefix / file)) << file;
    EXPECT_NE(scripttest::ReadFile(prefix / "share/applications/spaceship-escape.desktop").find("Exec=spaceship-escape"),
              std::string::npos);
    // The build's program has its symbol table (a section named ".symtab");
    // the stripped one has none.
    const std::string symtab(".symtab\0", 8);
    EXPECT_NE(scripttest::ReadFile(ESCAPE_BINARY).find(symtab), std::string::npos);
    EXPECT_EQ(scripttest::ReadFile(prefix / "bin/spaceship-escape").find(symtab), std::string::npos) << "not stripped";

    const fs::path data = out / "data";
    fs::create_directories(data);
    const std::string play = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \"" + (prefix / "bin/spaceship-escape").string() +
                             "\" --headless --frames 120 --data-dir \"" + data.string() + "\" --save \"" +
                             (data / "save.db").string() + "\" > \"" + (out / "stderr.txt").string() + "\" 2>&1";
    const int status = std::system(play.c_str());
    const std::string log = scripttest::ReadFile(out / "stderr.txt");
    ASSERT_EQ(status, 0) << log;
    EXPECT_EQ(log.find("missing resource"), std::string::npos) << log;
    EXPECT_NE(log.find("content from " + (prefix / "share/spaceship-escape/content").lexically_normal().string()),
              std::string::npos)
        << "the log names the content it plays from:\n" << log;
}

}  // namespace
