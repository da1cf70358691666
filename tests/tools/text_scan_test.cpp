// The scan behind the font subset: the characters of string literals and
// JSON strings, with where each is used; comments, keys and character
// literals are not texts.
#include "tools/cook/Common.h"
#include "tools/cook/TextScan.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// Leaves ASCII out, so the cases list only the Japanese characters. They come back in code point
// order, not source order: 猫だ reads as だ猫, because U+3060 comes before U+732B.
std::string Chars(const cook::CharUses& uses) {
    std::string out;
    for (const auto& [c, where] : uses)
        if (c >= 0x80) cook::appendUtf8(out, c);
    return out;
}

TEST(TextScan, TakesTheCharactersOfStringLiteralsOnly) {
    // The last case holds two traps: the quote inside '"' must not open a string, and the
    // separator in 1'000 must not open a character literal, or 星 would be missed.
    const struct {
        const char* what;
        const char* source;
        const char* chars;
    } cases[] = {
        {"plain", "Say(\"猫だ\");", "だ猫"},
        {"comments are not texts", "// 犬\n/* 鳥 */ x = \"魚\";", "魚"},
        {"escapes and quotes", R"(s = "a\"空\"b\n";)", "空"},
        {"raw string", "s = R\"x(雨 \"quoted\" )x\";", "雨"},
        {"character literals and digit separators", "c = '\"'; n = 1'000; s = \"星\";", "星"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cook::CharUses uses;
        std::string why;
        ASSERT_TRUE(cook::scanCppStrings(c.source, "a.cpp", uses, why)) << why;
        EXPECT_EQ(Chars(uses), c.chars);
    }
}

TEST(TextScan, RemembersWhereEachCharacterIsUsed) {
    cook::CharUses uses;
    std::string why;
    ASSERT_TRUE(cook::scanCppStrings("a = 1;\nb = \"猫\";\n\nc = \"猫\";", "rooms/x.cpp", uses, why));
    EXPECT_EQ(uses[U'猫'], (std::vector<std::string>{"rooms/x.cpp:2", "rooms/x.cpp:4"}));
    // The same map is passed again: a scan adds to the uses already there, so the JSON place is
    // the last entry. Its path counts array elements from 0, hence 1 for the second.
    ASSERT_TRUE(cook::scanJsonTexts(R"({"名前": [1, {"text": "猫"}]})", "L.json", uses, why));
    EXPECT_EQ(uses[U'猫'].back(), "L.json at /名前/1/text");
    // count() is used because operator[] would insert the character it looks for.
    EXPECT_EQ(uses.count(U'名'), 0u) << "keys are not texts";
}

TEST(TextScan, RefusesBrokenTexts) {
    cook::CharUses uses;
    std::string why;
    // Three kinds of refusal: a string still open at the line's end, a byte that can't occur in
    // UTF-8, and JSON that stops early.
    EXPECT_FALSE(cook::scanCppStrings("s = \"open\n", "a.cpp", uses, why));
    EXPECT_FALSE(cook::scanCppStrings("s = \"\xff\";", "a.cpp", uses, why));
    EXPECT_FALSE(cook::scanJsonTexts("{", "a.json", uses, why));
}

// The build step itself: a character the font lacks stops it, naming the
// character and where it is used, and leaves no font behind.
TEST(FontSubset, ACharacterWithoutAGlyphFailsWithItsPlace) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(ESCAPE_TEST_CONTENT).parent_path() / "font-subset-test";
    // Clears what an interrupted run may have left, so an old out.ttf can't spoil the last check.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The stream is a temporary, so the file is closed and complete before the tool starts.
    std::ofstream(dir / "Texts.cpp") << "const char* a = \"ねこ\";\nconst char* b = \"\xF0\x9F\x90\xB1\";\n";
    const fs::path out = dir / "out.ttf";
    // popen reads standard output only; 2>&1 brings the error messages in with it.
    const std::string command = std::string(ESCAPE_SUBSET_FONT) + " --font " + ESCAPE_GAME_FONT + " --out " +
                                out.string() + " " + (dir / "Texts.cpp").string() + " 2>&1";
    FILE* p = popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string output;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) output.append(buf, n);
    const int status = pclose(p);
    // A shell that can't find the tool also exits with a nonzero status, so the output checks
    // below are what show that it failed for the right reason.
    EXPECT_NE(WEXITSTATUS(status), 0) << output;
    EXPECT_NE(output.find("U+1F431"), std::string::npos) << output;
    EXPECT_NE(output.find("Texts.cpp:2"), std::string::npos) << output;
    EXPECT_EQ(output.find("Texts.cpp:1"), std::string::npos) << "ねこ is in the font";
    EXPECT_FALSE(fs::exists(out));
    fs::remove_all(dir);
}

}  // namespace
