// The hint texts: every stage has its three texts in each language, the
// English ones hold no Japanese, a room they name sits on the floor its title
// bar shows, and the longest of them stay inside their panel as the hint
// screen lays them out.
#include "play/GameManager.h"
#include "play/ShipMap.h"
#include "tests/hints/HintFixture.h"

namespace hinttest {
namespace {

using HintTableTest = HintTest;

// Checks the hint tables as data, for the stages from kFirstHint to kLastHint, and then as laid
// out text. The table tests read rows through HintsIn or GetHintData and compare them with the
// text files and the ship's map. The last test enters the hint scene and puts each text into the
// real nodes to measure it, so it depends on the layout and the atlas as well as on the words.
bool OnlyAscii(const std::string& s) {
    // The loop variable is unsigned because plain char may be signed, and then a byte of 0x80 or
    // more would be negative and slip past the test.
    for (unsigned char ch : s)
        if (ch >= 0x80) return false;
    return true;
}

constexpr const char* kLanguages[] = {"Japanese", "English", "Spanish"};

TEST_F(HintTableTest, EveryStageHasThreeTextsInEachLanguage) {
    for (int n = HintSetting::kFirstHint; n <= HintSetting::kLastHint; ++n) {
        SCOPED_TRACE("stage " + std::to_string(n));
        for (const char* language : kLanguages) {
            const HintSettingBase row = HintsIn(language, n);
            for (const std::string* text : {&row.hintFirst, &row.hintSecond, &row.answer}) {
                EXPECT_FALSE(text->empty());
                // rfind with position 0 asks whether the text starts with "Hints.", which would
                // mean the key came back in place of a text.
                EXPECT_EQ(text->rfind("Hints.", 0), std::string::npos) << "no text in content/Texts: " << *text;
                if (language == std::string("English")) {
                    EXPECT_TRUE(OnlyAscii(*text)) << *text;
                }
            }
        }
    }
}

TEST_F(HintTableTest, TheTextsOfTheLanguageAreRead) {
    // Each pair holds the device language and the table it must read; Korean has none of its own
    // here and falls to English.
    const std::pair<const char*, const char*> cases[] = {
        {"Japanese", "Japanese"}, {"English", "English"}, {"Korean", "English"}};
    for (const auto& [device, file] : cases) {
        SCOPED_TRACE(device);
        Initializer::language = device;
        const HintSettingBase row = HintSetting::GetHintData(12);
        EXPECT_EQ(row.hintFirst, Texts::GetIn(file, "Hints.12.first"));
        EXPECT_EQ(row.hintSecond, Texts::GetIn(file, "Hints.12.second"));
        EXPECT_EQ(row.answer, Texts::GetIn(file, "Hints.12.answer"));
    }
    // A literal pins one text, since the comparisons above read both sides through the same files.
    // Stage 21 lies past the last hint and must give empty texts and a log line.
    EXPECT_EQ(HintsIn("Japanese", 12).hintFirst, "望遠鏡で外の惑星をよく見よう。");
    EXPECT_TRUE(HintSetting::GetHintData(21).hintFirst.empty());
    EXPECT_TRUE(Logged("Tester no hint number 21"));
}

// "1階の動力室", "the Power Room on 1F", "la Sala de máquinas (1F)": the floor a hint gives a room is the one
// the ship's map gives it, so that no hint sends the player up the wrong warp.
TEST_F(HintTableTest, EveryRoomIsNamedOnItsOwnFloor) {
    const auto check = [](const std::string& language) {
        const bool japanese = language == "Japanese";
        std::map<int, HintSettingBase> table;
        for (int n = HintSetting::kFirstHint; n <= HintSetting::kLastHint; ++n) table[n] = HintsIn(language, n);
        for (const RoomRow& room : ShipMap::Rooms()) {
            const std::string title = Texts::GetIn(language, room.nameText);
            // The title bar text holds the floor, a colon and the room's name. The part after the
            // colon, less one leading space, is what the hints are searched for.
            const size_t colon = title.find(':');
            // "1", "B1"; in Japanese the basement is 地下1
            const std::string floor = japanese && room.floor[0] == 'B' ? "地下" + room.floor.substr(1) : room.floor;
            std::string name = title.substr(colon + 1);
            if (name.front() == ' ') name.erase(0, 1);
            for (const auto& [n, row] : table) {
                for (const std::string* text : {&row.hintFirst, &row.hintSecond, &row.answer}) {
                    // Moving on by one byte after a match finds every mention of the room in the
                    // text, not just the first.
                    for (size_t at = text->find(name); at != std::string::npos; at = text->find(name, at + 1)) {
                        std::string given;
                        if (japanese) {
                            const std::string before = text->substr(0, at);
                            const std::string mark = "階の";
                            // In Japanese the floor stands before the name. A mention without "階の"
                            // right before it gives no floor, so it is skipped and not failed.
                            if (before.size() < mark.size() || before.compare(before.size() - mark.size(), mark.size(), mark))
                                continue;
                            // Counted in UTF-8 bytes, "1階の" has 7 and the mark 6, so start is 1
                            // and the digit loop moves it to 0, giving "1". For "地下1階の" start goes
                            // from 7 to 6, then back over the 6 bytes of 地下, giving "地下1".
                            size_t start = before.size() - mark.size();
                            while (start > 0 && std::isdigit(static_cast<unsigned char>(before[start - 1]))) --start;
                            const std::string below = "地下";
                            if (start >= below.size() && before.compare(start - below.size(), below.size(), below) == 0)
                                start -= below.size();
                            given = before.substr(start, before.size() - mark.size() - start);
                        } else if (language == "Spanish") {
                            // "la Sala de máquinas (1F)"
                            const std::string after = text->substr(at + name.size());
                            if (after.rfind(" (", 0) != 0) continue;
                            // For " (1F)" the scan starts at 2 and stops at the F at 3, so given
                            // is "1"; "F)" must follow. Other words in brackets leave given empty
                            // or lack that ending and are skipped.
                            const size_t end = after.find_first_not_of("B0123456789", 2);
                            given = after.substr(2, end - 2);
                            if (given.empty() || after.compare(2 + given.size(), 2, "F)")) continue;
                        } else {
                            const std::string after = text->substr(at + name.size());
                            if (after.rfind(" on ", 0) != 0) continue;
                            // " on B1F" stops at 6 and gives "B1". In " on the" the scan stops at
                            // once, given is empty and the mention is skipped.
                            const size_t end = after.find_first_not_of("B0123456789", 4);
                            given = after.substr(4, end - 4);
                            if (given.empty() || after.compare(4 + given.size(), 1, "F")) continue;
                        }
                        EXPECT_EQ(given, floor) << "stage " << n << ": " << *text;
                    }
                }
            }
        }
    };
    for (const char* language : kLanguages) check(language);
}

TEST_F(HintTableTest, EveryTextWrapsInsideItsPanel) {
    Enter("HintScene");
    const float panelWidth = engine::Resources::LoadAtlas("Images/GameUI_Texture")->sprites.at("HintTextPanel")->UnitWidth();
    struct Slot {
        const char* node;
        // A pointer to member lets one loop pair each text node with its own column of the row.
        std::string HintSettingBase::*text;
    };
    const Slot slots[] = {{"TextFirst", &HintSettingBase::hintFirst},
                          {"TextSecond", &HintSettingBase::hintSecond},
                          {"TextAnswer", &HintSettingBase::answer}};
    for (const char* language : kLanguages) {
        for (const auto& slot : slots) {
            auto* text = Node(slot.node)->GetComponent<engine::Text>();
            for (int n = HintSetting::kFirstHint; n <= HintSetting::kLastHint; ++n) {
                const HintSettingBase row = HintsIn(language, n);
                SCOPED_TRACE(std::string(language) + " " + slot.node + " of stage " + std::to_string(n));
                // The text must be set before LocalBounds is called, as the bounds are measured
                // from it. Height is held to the node's own box, width to the panel sprite less 40
                // units.
                text->text = row.*slot.text;
                const engine::Rect bounds = text->LocalBounds();
                EXPECT_LE(bounds.h, text->box.y) << text->text;
                EXPECT_LE(bounds.w, panelWidth - 40) << text->text;  // inside the plate's rim
            }
        }
    }
}

}  // namespace
}  // namespace hinttest
