// The build settings become C++ string literals: whatever a value holds, the
// generated header must hold exactly that text and nothing else, and an entry
// that cannot be a setting must stop the build naming its key.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "tests/script/RunGame.h"

namespace {

namespace fs = std::filesystem;

struct Generated {
    int exitCode = -1;
    std::string header, output;
};

Generated Generate(const std::string& json) {
    // A directory of its own per test: the tests run side by side.
    const fs::path dir =
        scripttest::FreshOutputDir(std::string("SettingsHeader/") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::ofstream(dir / "settings.json", std::ios::binary) << json;
    const std::string command = std::string("\"") + ESCAPE_CMAKE + "\" -DSETTINGS_FILE=\"" +
                                (dir / "settings.json").string() + "\" -DSETTINGS_HEADER=\"" +
                                (dir / "out.h").string() + "\" -P \"" + ESCAPE_TEST_SOURCE +
                                "/cmake/SettingsHeader.cmake\" > \"" + (dir / "log.txt").string() + "\" 2>&1";
    Generated g;
    const int status = std::system(command.c_str());
    g.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    g.header = scripttest::ReadFile(dir / "out.h");
    g.output = scripttest::ReadFile(dir / "log.txt");
    return g;
}

// The value of `key` as the compiler would read its literal, or "<none>" when
// the header does not hold exactly one such line.
std::string LiteralOf(const std::string& header, const std::string& key) {
    const std::regex line("inline constexpr const char\\* " + key + " = \"((?:[^\"\\\\]|\\\\.)*)\";\\n");
    std::smatch m;
    if (!std::regex_search(header, m, line)) return "<none>";
    std::string value;
    const std::string body = m[1];
    for (size_t i = 0; i < body.size(); ++i) value += body[i] == '\\' ? body[++i] : body[i];
    return value;
}

TEST(SettingsHeader, EveryValueBecomesExactlyItsOwnText) {
    const struct {
        const char* json;  // the value as written in settings.json
        std::string value;
    } cases[] = {
        {R"("https://play.example/store/apps/details?id=com.example.game&x=1")",
         "https://play.example/store/apps/details?id=com.example.game&x=1"},
        {R"("x\"; int injected = 1; const char* y = \"")", "x\"; int injected = 1; const char* y = \""},
        {R"("ends in a backslash \\")", "ends in a backslash \\"},
        {R"("@PROJECT_NAME@ ${CMAKE_SOURCE_DIR} */ //")", "@PROJECT_NAME@ ${CMAKE_SOURCE_DIR} */ //"},
        {R"("")", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto g = Generate(std::string("{\"Setting\": ") + c.json + ", \"Next\": \"n\"}");
        ASSERT_EQ(g.exitCode, 0) << g.output;
        EXPECT_EQ(LiteralOf(g.header, "Setting"), c.value) << g.header;
        EXPECT_EQ(LiteralOf(g.header, "Next"), "n") << g.header;
        // Nothing but the two settings: no line of code slipped in.
        std::istringstream lines(g.header);
        int settingLines = 0;
        for (std::string l; std::getline(lines, l);) settingLines += l.rfind("inline constexpr", 0) == 0;
        EXPECT_EQ(settingLines, 2);
    }
}

TEST(SettingsHeader, AnEntryThatCannotBeASettingStopsTheBuildNamingItsKey) {
    const struct {
        const char* json;
        const char* named;
    } cases[] = {
        {R"({"Bad-Name": "x"})", "'Bad-Name'"},
        {R"({"a; int b": "x"})", "'a; int b'"},
        {R"({"Number": 5})", "'Number'"},
        {R"({"List": ["x"]})", "'List'"},
        {R"({"Broken": "line\nbreak"})", "'Broken'"},
        {R"(["not", "an object"])", "one JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto g = Generate(c.json);
        EXPECT_NE(g.exitCode, 0);
        EXPECT_NE(g.output.find(c.named), std::string::npos) << g.output;
        EXPECT_EQ(g.header, "");
    }
}

}  // namespace
