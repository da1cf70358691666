// The hint texts: every stage has its three texts in both languages, the
// English ones hold no Japanese, and the longest of them stay inside their
// panel as the hint screen lays them out.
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
