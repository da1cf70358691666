// The player's words: the file of the device's language, English for a
// language without one, the pseudo language made from English, and what a
// key that no file holds shows.
#include "frame/Texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/TextTable.h"
#include "tests/frame/FrameFixture.h"

namespace frametest {
namespace {

using TextsTest = FrameTest;

// A translation keeps no English text as it was, but for the few that read
// the same in its language ("Hangar" and "NO" in Spanish; the banner's
// "NEW" badge and the machines' English words in Japanese, as a Japanese
// appliance says them): a text copied from English and never translated
// fails here, by its id.
TEST_F(TextsTest, ATranslationKeepsNoEnglishTextAsItWas) {
    const std::map<std::string, std::set<std::string>> sameInBoth = {
        {"Spanish", {"Rooms.9", "Labels.Poster.hangar", "Popups.Continue.no", "Adverts.badge"}},
        {"Japanese",
         {"Labels.Banner.badge", "Labels.ItemMachine.card", "Labels.Microwave.push", "Labels.DoorMonitor.open",
          "Adverts.badge"}}};
    std::vector<std::string> errors;
    const engine::TextTable english = engine::FlattenTexts(*engine::Resources::LoadJson("Texts/English"), errors);
    int languages = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(ESCAPE_TEST_CONTENT) / "Texts")) {
        const std::string language = entry.path().stem().string();
        if (language == "English") continue;
        SCOPED_TRACE(language);
        ++languages;
        const engine::TextTable table = engine::FlattenTexts(*engine::Resources::LoadJson("Texts/" + language), errors);
        const auto same = sameInBoth.find(language);
        for (const auto& [key, text] : english) {
            const auto it = table.find(key);
            const bool allowed = same != sameInBoth.end() && same->second.count(key);
            if (it != table.end() && it->second == text) {
                EXPECT_TRUE(allowed) << key << " is still \"" << text << "\"";
            }
        }
    }
    EXPECT_GE(languages, 2) << "Japanese and Spanish at least";
    EXPECT_TRUE(errors.empty());
}

// The font sets "…" at the middle of the line, as Japanese writes it: in the
// Latin languages it would float as three raised dots, so they write "..."
// (and Pseudo, made from English, with them).
TEST_F(TextsTest, LatinLanguagesWriteTheirEllipsisAsThreeFullStops) {
    std::vector<std::string> errors;
    for (const char* language : {"English", "Spanish"}) {
        const engine::TextTable table = engine::FlattenTexts(*engine::Resources::LoadJson(std::string("Texts/") + language), errors);
        for (const auto& [key, text] : table)
            EXPECT_EQ(text.find("…"), std::string::npos) << language << " " << key << ": " << text;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(TextsTest, TheDevicesLanguageHasItsFileAndAnyOtherReadsEnglish) {
    const std::pair<const char*, const char*> cases[] = {
        {"Japanese", "Japanese"}, {"English", "English"}, {"Spanish", "Spanish"}, {"French", "English"},
        {"", "English"},          {"Pseudo", "Pseudo"},   {"../Texts/Japanese", "English"},
    };
    for (const auto& [device, read] : cases) {
        SCOPED_TRACE(device);
        Initializer::language = device;
        EXPECT_EQ(Texts::Language(), read);
        EXPECT_EQ(Texts::Get("Items.4"), Texts::GetIn(read, "Items.4"));
    }
    EXPECT_EQ(Texts::GetIn("Japanese", "Items.4"), "鉄");
    EXPECT_EQ(Texts::GetIn("English", "Items.4"), "Iron");
}

TEST_F(TextsTest, AKeyMissingFromALanguageReadsEnglishAndOneNoFileHoldsShowsItself) {
    TempContent content;
    content.WriteJson("Texts/Japanese", R"({"Items": {"1": "乾電池"}})");
    Initializer::language = "Japanese";
    EXPECT_EQ(Texts::Get("Items.1"), "乾電池");
    EXPECT_EQ(Texts::Get("Items.2"), "Antenna");
    EXPECT_EQ(Texts::Get("Items.99"), "Items.99");
    EXPECT_TRUE(Logged("no text Items.99 in content/Texts"));
}

TEST_F(TextsTest, PlaceholdersAreFilledByName) {
    TempContent content;
    content.WriteJson("Texts/English", R"({"Test": {"Count": "{n} of {total}, {n} again"}})");
    EXPECT_EQ(Texts::Format("Test.Count", {{"n", "3"}, {"total", "12"}}), "3 of 12, 3 again");
}

// Code points of a UTF-8 text.
std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0x3f >> (n - 1));
        for (size_t k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
        out += cp;
        i += n;
    }
    return out;
}

TEST_F(TextsTest, PseudoIsEnglishLongerAccentedAndBracketed) {
    const char* cases[] = {"Got a battery.", "Hint 1", "The album is full.\nTap the photo to replace.", "OK"};
    for (const char* english : cases) {
        SCOPED_TRACE(english);
        const std::string pseudo = Texts::Pseudo(english);
        const std::u32string shown = Decode(pseudo), plain = Decode(english);
        EXPECT_EQ(shown.front(), U'[');
        EXPECT_EQ(shown.back(), U']');
        EXPECT_GE(shown.size() - 2, plain.size() * 14 / 10) << pseudo;
        EXPECT_LE(shown.size() - 2, plain.size() * 16 / 10 + 2) << pseudo;
        EXPECT_EQ(std::count(pseudo.begin(), pseudo.end(), '\n'), std::count(plain.begin(), plain.end(), U'\n'));
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](char32_t c) { return c >= 0xc0 && c <= 0xff; }))
            << "accented letters";
    }
    EXPECT_NE(Texts::Pseudo("Hello, {name}!").find("{name}"), std::string::npos) << "a placeholder stays";
    Initializer::language = "Pseudo";
    EXPECT_EQ(Texts::Get("Items.4"), Texts::Pseudo("Iron"));
}

}  // namespace
}  // namespace frametest
