// An English device meets no Japanese on the message line, in the bag or in
// the room names: every tap-text id that the rooms pass (read from their code
// and layouts, so a room added later is checked too) has a row and English
// words, and every item and room has an English name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "app/LanguageCommands.h"
#include "frame/Texts.h"
#include "play/GameManager.h"
#include "play/ItemTable.h"
#include "play/ShipMap.h"
#include "play/ItemSetting.h"
#include "play/TapTextSetting.h"
#include "tests/frame/FrameFixture.h"

namespace frametest {
namespace {

namespace fs = std::filesystem;

// Every tap-text id named in the game's code and layouts, with where it was found.
std::map<std::string, std::string> TapTextIdsInTheGame() {
    const std::regex patterns[] = {
        std::regex(R"re(\b(?:Say|ShowTapText|ChangeTapText)\(\s*"(\w+)")re"),
        std::regex(R"re(\b(?:TakeItem|Take)\([^,()]+,\s*"(\w+)")re"),         // the flag of an item taken is its text
        std::regex(R"re(\.\w*[tT]ext\s*=\s*"(\w+)")re"),                // ItemUse{.beforeText = "…"} and the like
        std::regex(R"re("(?:tapText|textId|beforeText)"\s*:\s*"(\w+)")re"),  // a layout that names a text
    };
    std::map<std::string, std::string> ids;
    const fs::path source = ESCAPE_TEST_SOURCE;
    for (const char* dir : {"frame", "play", "rooms", "hints", "screens", "content/Prefabs", "content/Scenes"}) {
        if (!fs::exists(source / dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(source / dir)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h" && ext != ".json") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string all = text.str();
            for (const auto& pattern : patterns)
                for (std::sregex_iterator m(all.begin(), all.end(), pattern), end; m != end; ++m)
                    ids.emplace((*m)[1].str(), fs::relative(entry.path(), source).string());
        }
    }
    return ids;
}

using EnglishTest = FrameTest;

TEST_F(EnglishTest, EveryTapTextTheGamePassesHasARowAndEnglishWords) {
    TapTextSetting table;
    const auto ids = TapTextIdsInTheGame();
    // The scan itself must see the rooms: texts of a room, an item taken and a wrong item.
    for (const char* known : {"OnClickWhiteCatR1", "GetItemBattery", "GetItemKeyPanel", "UseItemShowcaseKeyBefore"})
        EXPECT_TRUE(ids.count(known)) << "the scan of the sources no longer finds " << known;
    for (const auto& [id, where] : ids) {
        SCOPED_TRACE(id + " (" + where + ")");
        EXPECT_TRUE(table.tapTextSetting.count(id)) << "no row";
        EXPECT_NE(Texts::GetIn("English", "TapTexts." + id), "TapTexts." + id) << "no English text";
    }
}

TEST_F(EnglishTest, EnglishTapTextsHoldNoJapanese) {
    TapTextSetting table;
    Initializer::language = "English";
    for (const auto& [id, row] : table.tapTextSetting) {
        SCOPED_TRACE(id);
        const std::string english = table.GetTapTextData(id).text;
        EXPECT_FALSE(english.empty());
        EXPECT_FALSE(HasJapanese(english)) << english;
    }
    // The puzzles' own words abroad stay as they are.
    EXPECT_EQ(table.GetTapTextData("QuestClear").text, "Correct!");
    EXPECT_EQ(table.GetTapTextData("QuestFailure").text, "Miss!!");
    EXPECT_EQ(table.GetTapTextData("GetItemIron").text, "Got some iron.");
    Initializer::language = "Japanese";
    EXPECT_EQ(table.GetTapTextData("GetItemIron").text, "鉄を手に入れた");
}

TEST_F(EnglishTest, ItemsAndRoomsHaveEnglishNames) {
    ItemSetting items;
    Initializer::language = "English";
    for (const ItemRow& item : ItemTable::Rows()) {
        const std::string name = items.GetItemData(item.number).itemName;
        EXPECT_FALSE(name.empty() || HasJapanese(name)) << "item " << item.number << ": " << name;
    }
    // Each title bar shows the floor of the ship's map, in both languages.
    for (const RoomRow& room : ShipMap::Rooms()) {
        const std::string name = GameManager::RoomName(room.number);
        EXPECT_FALSE(name.empty() || HasJapanese(name)) << "room " << room.number << ": " << name;
        EXPECT_EQ(name.substr(0, name.find(':')), room.floor + "F") << "room " << room.number;
        const std::string japanese = Texts::GetIn("Japanese", room.nameText);
        const std::string floor = room.floor[0] == 'B' ? "地下" + room.floor.substr(1) : room.floor;
        EXPECT_EQ(japanese.substr(0, japanese.find(':')), floor + "F") << "room " << room.number;
    }
}

TEST(HasJapanese, FindsKanaKanjiAndFullWidthMarksOnly) {
    const std::pair<const char*, bool> cases[] = {
        {"Got some iron.", false},
        {"Where am I, meow?", false},
        {"…Where am I? ▶ ← → × ~", false},
        {"鉄を手に入れた", true},
        {"カギ", true},
        {"ｶｷﾞ", true},       // half-width kana
        {"Hello！", true},   // a full-width mark
        {"Hello、world", true},
        {"Café", false},
        {"", false},
        {"\xE3\x81", false},  // a cut-off sequence is not a character
    };
    for (const auto& [text, japanese] : cases) EXPECT_EQ(HasJapanese(text), japanese) << text;
}

}  // namespace
}  // namespace frametest
