// The hint texts: every stage has its three texts in both languages, the
// English ones hold no Japanese, a room they name sits on the floor its title
// bar shows, and the longest of them stay inside their panel as the hint
// screen lays them out.
#include "play/GameManager.h"
#include "play/ShipMap.h"
#include "tests/hints/HintFixture.h"

namespace hinttest {
namespace {

using HintTableTest = HintTest;

bool OnlyAscii(const std::string& s) {
    for (unsigned char ch : s)
        if (ch >= 0x80) return false;
    return true;
}

TEST_F(HintTableTest, EveryStageHasThreeTextsInEachLanguage) {
    for (int n = HintSetting::kFirstHint; n <= HintSetting::kLastHint; ++n) {
        SCOPED_TRACE("stage " + std::to_string(n));
        for (const auto* table : {&HintSetting::hintSetting, &HintSetting::hintSetting_Overseas}) {
            ASSERT_TRUE(table->count(n));
            const HintSettingBase& row = table->at(n);
            for (const std::string* text : {&row.hintFirst, &row.hintSecond, &row.answer}) {
                EXPECT_FALSE(text->empty());
                if (table == &HintSetting::hintSetting_Overseas) {
                    EXPECT_TRUE(OnlyAscii(*text)) << *text;
                }
            }
        }
    }
    EXPECT_EQ(HintSetting::hintSetting.size(), 20u);
    EXPECT_EQ(HintSetting::hintSetting_Overseas.size(), 20u);
}

TEST_F(HintTableTest, TheTableOfTheLanguageIsRead) {
    const std::pair<const char*, const std::map<int32_t, HintSettingBase>*> cases[] = {
        {"Japanese", &HintSetting::hintSetting},
        {"English", &HintSetting::hintSetting_Overseas},
        {"Korean", &HintSetting::hintSetting_Overseas},
    };
    for (const auto& [language, table] : cases) {
        SCOPED_TRACE(language);
        Initializer::language = language;
        const HintSettingBase row = HintSetting::GetHintData(12);
        EXPECT_EQ(row.hintFirst, table->at(12).hintFirst);
        EXPECT_EQ(row.hintSecond, table->at(12).hintSecond);
        EXPECT_EQ(row.answer, table->at(12).answer);
    }
    EXPECT_TRUE(HintSetting::GetHintData(21).hintFirst.empty());
    EXPECT_TRUE(Logged("Tester no hint number 21"));
}

// "1階の動力室", "the Power Room on 1F": the floor a hint gives a room is the one
// the ship's map gives it, so that no hint sends the player up the wrong warp.
TEST_F(HintTableTest, EveryRoomIsNamedOnItsOwnFloor) {
    const auto check = [](const std::map<int32_t, HintSettingBase>& table, bool japanese) {
        for (const RoomRow& room : ShipMap::Rooms()) {
            const std::string title = GameManager::RoomName(room.number, japanese);
            const size_t colon = title.find(':');
            // "1", "B1"; in Japanese the basement is 地下1
            const std::string floor = japanese && room.floor[0] == 'B' ? "地下" + room.floor.substr(1) : room.floor;
            std::string name = title.substr(colon + 1);
            if (name.front() == ' ') name.erase(0, 1);
            for (const auto& [n, row] : table) {
                for (const std::string* text : {&row.hintFirst, &row.hintSecond, &row.answer}) {
                    for (size_t at = text->find(name); at != std::string::npos; at = text->find(name, at + 1)) {
                        std::string given;
                        if (japanese) {
                            const std::string before = text->substr(0, at);
                            const std::string mark = "階の";
                            if (before.size() < mark.size() || before.compare(before.size() - mark.size(), mark.size(), mark))
                                continue;
                            size_t start = before.size() - mark.size();
                            while (start > 0 && std::isdigit(static_cast<unsigned char>(before[start - 1]))) --start;
                            const std::string below = "地下";
                            if (start >= below.size() && before.compare(start - below.size(), below.size(), below) == 0)
                                start -= below.size();
                            given = before.substr(start, before.size() - mark.size() - start);
                        } else {
                            const std::string after = text->substr(at + name.size());
                            if (after.rfind(" on ", 0) != 0) continue;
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
    check(HintSetting::hintSetting, true);
    check(HintSetting::hintSetting_Overseas, false);
}

TEST_F(HintTableTest, EveryTextWrapsInsideItsPanel) {
    Enter("HintScene");
    const float panelWidth = engine::Resources::LoadAtlas("Images/GameUI_Texture")->sprites.at("HintTextPanel")->UnitWidth();
    struct Slot {
        const char* node;
        std::string HintSettingBase::*text;
    };
    const Slot slots[] = {{"TextFirst", &HintSettingBase::hintFirst},
                          {"TextSecond", &HintSettingBase::hintSecond},
                          {"TextAnswer", &HintSettingBase::answer}};
    for (const auto* table : {&HintSetting::hintSetting, &HintSetting::hintSetting_Overseas}) {
        for (const auto& slot : slots) {
            auto* text = Node(slot.node)->GetComponent<engine::Text>();
            for (const auto& [n, row] : *table) {
                SCOPED_TRACE(std::string(slot.node) + " of stage " + std::to_string(n));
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
