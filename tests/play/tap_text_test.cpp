// The message line: which text and sound an id gives in each language, how
// a tap on the line closes it, and the chain of follow-up texts.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Errors.h"
#include "engine/Resources.h"
#include "tests/play/PlayFixture.h"

namespace playtest {
namespace {

using TapTextTest = PlayTest;

// One play screen serves all the rows: the language is switched between calls without a restart,
// so each call must pick its text by the language set at that moment.
TEST_F(TapTextTest, TextsShowOnTheMessageLineWithTheirSound) {
    struct Case {
        const char* language;
        const char* id;
        const char* text;
        const char* se;  // "" = silent
    };
    // The last row sets French yet expects English wording: a language without texts of its own
    // gets the English ones.
    const Case cases[] = {
        {"Japanese", "GetItemIron", "鉄を手に入れた", "item_get"},
        {"Japanese", "PowerOFF", "電源が入っていないようだ", ""},
        {"Japanese", "QuestClear", "正解にゃ", "answer"},
        {"Japanese", "OnClickLever", "別の部屋から大きな音がした", "lever"},
        {"English", "QuestClear", "Correct!", "answer"},
        {"English", "QuestFailure", "Miss!!", "hazure"},
        {"English", "GetItemBattery", "Got a battery.", "item_get"},
        {"French", "OnClickWhiteCatR3", "Where am I, meow?", ""},
    };
    GameManager* manager = StartPlayScreen();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.id);
        Initializer::language = c.language;
        // A sound left over from the row before would break the check below: "item_get" from the
        // first row could still be playing when the second expects silence.
        Sound::StopAllSE();
        manager->ShowTapText(c.id);
        EXPECT_EQ(TextOf("NText"), c.text);
        EXPECT_TRUE(Active("TextArea"));
        EXPECT_TRUE(Active("NormalText"));
        EXPECT_FALSE(Active("IconText"));
        EXPECT_EQ(manager->baseId, c.id);
        // Checks that the expected sound plays and the other three don't. For an empty `se` no
        // name matches, so all four must be silent.
        for (const char* se : {"item_get", "answer", "hazure", "lever"})
            EXPECT_EQ(Playing(se), std::string(se) == c.se) << se;
    }
}

TEST_F(TapTextTest, TapOnTheLineClosesItAndAnyPopup) {
    GameManager* manager = StartPlayScreen();
    manager->GetItem(4, true);
    manager->ShowTapText("GetItemIron");
    LetViewStart();
    ASSERT_EQ(ViewUnder("Popup"), "Popup_GetItem");

    Tap("TextArea");
    EXPECT_FALSE(Active("TextArea"));
    EXPECT_EQ(ViewUnder("Popup"), "");
    EXPECT_FALSE(UserData::showPopup);
    // The count is the position in a chain of follow-ups; closing the line must bring it back to 0
    // or the next text would start midway.
    EXPECT_EQ(manager->tapTextCount, 0);

    // A second call with the line already closed does nothing, popups included.
    manager->OpenPopupTutorial();
    manager->HideTapText();
    EXPECT_EQ(ViewUnder("Popup"), "Popup_Tutorial1");
}

TEST_F(TapTextTest, FollowUpsAndIconsShowOnTap) {
    // The game's tables have no follow-ups or icons yet; a small chain shows how they work.
    frametest::TempContent content;
    std::ifstream in(std::string(ESCAPE_TEST_CONTENT) + "/Texts/English.json");
    nlohmann::json english = nlohmann::json::parse(in);
    const std::pair<const char*, const char*> words[] = {{"Story", "一つ目"}, {"StoryContinuation1", "二つ目"},
        {"StoryContinuation2", "三つ目"}, {"Other", "別の話"}, {"OtherContinuation1", "別の続き"}};
    // Adds to the parsed copy of the real table, so the game's other English texts stay in the
    // file written next.
    for (const auto& [id, text] : words) english["TapTexts"][id] = text;
    content.WriteJson("Texts/English", english.dump());
    GameManager* manager = StartPlayScreen();
    // A reference, not a copy: the rows must land in the manager's own table for ShowTapText and
    // the taps to find them.
    auto& table = manager->tapTextSetting->tapTextSetting;
    // The last three values are the icon, the sound and whether a follow-up comes next. A
    // follow-up's id is the first id plus "Continuation" and its number, so "Story" leads to
    // "StoryContinuation1", then "StoryContinuation2", whose false makes the next tap close the
    // line.
    table["Story"] = {"", 0, "", "", "", true};
    table["StoryContinuation1"] = {"", 0, "", "Item_1", "answer", true};
    table["StoryContinuation2"] = {"", 0, "", "", "", false};
    table["Other"] = {"", 0, "", "", "", true};
    table["OtherContinuation1"] = {"", 0, "", "", "", false};

    manager->ShowTapText("Story");
    EXPECT_EQ(TextOf("NText"), "一つ目");
    Tap("TextArea");
    EXPECT_TRUE(Active("IconText"));
    EXPECT_FALSE(Active("NormalText"));
    EXPECT_EQ(TextOf("IText"), "二つ目");
    EXPECT_EQ(SpriteOf("Icon"), "Item_1");
    EXPECT_TRUE(Playing("answer"));
    Tap("TextArea");
    // This row has no icon, so the text must return from the icon layout to the normal one.
    EXPECT_EQ(TextOf("NText"), "三つ目");
    EXPECT_TRUE(Active("NormalText"));
    Tap("TextArea");
    EXPECT_FALSE(Active("TextArea"));

    // A new text in the middle of a chain starts its own chain from the first follow-up.
    manager->ShowTapText("Story");
    Tap("TextArea");
    // The tap before moved the count to 1. If it were kept, the next tap would look for
    // "OtherContinuation2", which has no row, instead of "OtherContinuation1".
    manager->ShowTapText("Other");
    Tap("TextArea");
    EXPECT_EQ(TextOf("NText"), "別の続き");
}

using TapTextTable = frametest::FrameTest;

TEST_F(TapTextTable, EveryRowHasTextInEveryLanguageAndAPlayableSound) {
    TapTextSetting setting;
    // A fixed count, so adding or removing a row means changing it here too.
    EXPECT_EQ(setting.tapTextSetting.size(), 66u);
    for (const char* language : {"Japanese", "English"}) {
        Initializer::language = language;
        for (const auto& [id, row] : setting.tapTextSetting) {
            SCOPED_TRACE(std::string(language) + " " + id);
            // A row whose text is missing gives back its lookup key, such as
            // "TapTexts.QuestClear", so getting anything else means a text was found.
            EXPECT_NE(setting.GetTapTextData(id).text, "TapTexts." + id) << "no text in content/Texts";
            EXPECT_TRUE(row.iconImage.empty());
            EXPECT_FALSE(row.continuation);
            if (!row.se.empty()) {
                EXPECT_NE(engine::Resources::LoadClip("Sounds/SE/" + row.se), nullptr);
            }
        }
    }
    // The texts of taking an item play "item_get" and share the flag's name.
    for (const auto& [id, row] : setting.tapTextSetting)
        if (id.rfind("GetItem", 0) == 0) {
            // Only ids that begin with "GetItem" get here, since rfind from position 0 can match
            // nowhere else.
            EXPECT_EQ(row.se, "item_get") << id;
        }
}

// An id without a row throws, unlike a row without a text, which shows its key.
TEST_F(TapTextTable, AnUnknownIdIsAContentError) {
    Initializer::language = "Japanese";
    TapTextSetting setting;
    EXPECT_THROW(setting.GetTapTextData("NoSuchText"), engine::ContentError);
    Initializer::language = "English";
    EXPECT_THROW(setting.GetTapTextData("NoSuchText"), engine::ContentError);
    // The same object must still answer known ids after the failed lookups.
    EXPECT_EQ(setting.GetTapTextData("QuestClear").id, "QuestClear");
}

}  // namespace
}  // namespace playtest
