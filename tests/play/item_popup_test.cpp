// The item-get popup and the bag-full popup.
#include <gtest/gtest.h>

#include "play/GetItemController.h"
#include "tests/play/PlayFixture.h"

namespace playtest {
namespace {

using ItemPopupTest = PlayTest;

TEST_F(ItemPopupTest, GettingAnItemShowsItsPictureAndNameInEachLanguage) {
    struct Case {
        const char* language;
        int item;
        const char* name;
    };
    const Case cases[] = {{"Japanese", 9, "レーザーガン"}, {"Japanese", 19, "石版"}, {"English", 9, "Laser gun"},
                          {"English", 16, "Stone plate blueprint"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " item " + std::to_string(c.item));
        Initializer::language = c.language;
        UserData::SetItemNumber(1, 0);
        UserData::SetInt("ItemCount", 0);
        // Each case starts its own play screen after setting the language and emptying slot 1 and
        // the item count. The new item therefore lands in slot 1 each time, and Item_1 is the icon
        // to check. Item 9 gives the picture ItemGet_9 and the icon Item_9, in Japanese and in
        // English.
        GameManager* manager = StartPlayScreen();
        manager->GetItem(c.item, true);
        LetViewStart();
        EXPECT_EQ(TextOf("ItemName"), c.name);
        EXPECT_EQ(SpriteOf("Item"), "ItemGet_" + std::to_string(c.item));
        EXPECT_EQ(SpriteOf("Item_1"), "Item_" + std::to_string(c.item)) << "icons are the same in every language";
        EXPECT_TRUE(UserData::showPopup);
    }
}

TEST_F(ItemPopupTest, CloseButtonClosesThePopupAndTheText) {
    GameManager* manager = StartPlayScreen();
    manager->GetItem(2, true);
    // The popup and the message line are opened separately, so that one press of the close button
    // can be seen to end both.
    manager->ShowTapText("GetItemAntenna");
    LetViewStart();
    Tap("ButtonClose");
    Steps(1);
    EXPECT_EQ(ViewUnder("Popup"), "");
    EXPECT_FALSE(UserData::showPopup);
    EXPECT_FALSE(Active("TextArea"));
}

// The blade is kept as the flag DeriverMinus: off shows ItemGet_14, on shows ItemGet_14_1, and
// each tap on the picture flips it.
TEST_F(ItemPopupTest, TappingTheScrewdriverSwitchesItsBladeAndTheChoiceIsSaved) {
    GameManager* manager = StartPlayScreen();
    manager->GetItem(14, true);
    LetViewStart();
    EXPECT_EQ(SpriteOf("Item"), "ItemGet_14");
    Tap("Item");
    EXPECT_EQ(SpriteOf("Item"), "ItemGet_14_1");
    EXPECT_TRUE(UserData::GetFlag("DeriverMinus"));
    Tap("Item");
    EXPECT_EQ(SpriteOf("Item"), "ItemGet_14");
    EXPECT_FALSE(UserData::GetFlag("DeriverMinus"));
    // A third tap leaves the flag on. An unset flag reads as off, so only this state can show that
    // the choice came from the save.
    Tap("Item");

    // The next run of the game: the bag and the blade are as they were left.
    ReopenSave();
    // Only the save carries over, so the frame state, fade layer, sound and language are set up
    // anew before the screen starts.
    frametest::ResetFrameState();
    MakeFadeLayer();
    Sound::Initialize();
    Initializer::language = "Japanese";
    StartPlayScreen();
    EXPECT_TRUE(UserData::GetFlag("DeriverMinus"));
    EXPECT_EQ(SpriteOf("Item_1"), "Item_14");
    // The first tap selects the slot and the second, on the selected slot, opens its popup.
    Tap("ItemSlot_1");
    Tap("ItemSlot_1");
    LetViewStart();
    EXPECT_EQ(SpriteOf("Item"), "ItemGet_14_1");
}

TEST_F(ItemPopupTest, PicturesOfOtherItemsIgnoreTaps) {
    GameManager* manager = StartPlayScreen();
    manager->GetItem(5, true);
    LetViewStart();
    Tap("Item");
    EXPECT_EQ(SpriteOf("Item"), "ItemGet_5");
    EXPECT_FALSE(UserData::GetFlag("DeriverMinus"));
    EXPECT_EQ(ViewUnder("Popup"), "Popup_GetItem");
}

TEST_F(ItemPopupTest, BagFullPopupSaysSoInEachLanguageAndClosesByItsButton) {
    for (const auto& [language, text] :
         {std::pair{"Japanese", "アイテムがいっぱいで\n入手できません"}, std::pair{"English", "Items are full and can not be obtained"}}) {
        SCOPED_TRACE(language);
        Initializer::language = language;
        GameManager* manager = StartPlayScreen();
        manager->IsItemMax();
        LetViewStart();
        ASSERT_EQ(ViewUnder("Popup"), "Popup_ItemMax");
        EXPECT_EQ(TextOf("Text"), text);
        auto* shown = Node("Text")->GetComponent<engine::Text>();
        EXPECT_LE(shown->LocalBounds().w, shown->box.x) << "the message runs out of its panel";
        EXPECT_FALSE(UserData::showPopup) << "the bag-full popup does not hold the arrows";
        Tap("ButtonClose");
        EXPECT_EQ(ViewUnder("Popup"), "");
    }
}

// Item 1 is shown in the popup while item 2 is selected, and a tap on the panel joins them: slot 1
// goes from 1 to 3, slot 2 from 2 to 0, and the count from 2 to 1.
TEST_F(ItemPopupTest, CombiningTakesBothItemsAndGivesTheCompletedOne) {
    GameManager* manager = StartPlayScreen();
    // No two items of the game combine; two table rows that do show the rule.
    auto& table = manager->itemSetting->itemSetting;
    table[1].synthesisNumber = 2;
    table[1].completionNumber = 3;
    manager->GetItem(1, false);
    manager->GetItem(2, false);
    // GetItem was told to open no popup, so the selected and the shown item are set by hand before
    // one opens.
    UserData::selectedItem = 2;
    manager->popItemNumber = 1;
    manager->OpenPopup();
    LetViewStart();
    TapAndStep(Node("ItemName")->WorldMatrix().Apply({0, 0}));  // on the panel, off the picture
    LetViewStart();
    EXPECT_EQ(UserData::GetItemNumber(1), 3);
    EXPECT_EQ(UserData::GetItemNumber(2), 0);
    EXPECT_EQ(UserData::GetInt("ItemCount"), 1);
    EXPECT_TRUE(UserData::GetFlag("ItemSynthesis3Get"));
    EXPECT_EQ(manager->popItemNumber, 3);
    EXPECT_EQ(TextOf("ItemName"), "カギの設計図") << "the popup now shows the new item";

    // With another item selected nothing combines.
    UserData::selectedItem = 3;
    manager->popItemNumber = 3;
    manager->OpenPopup();
    LetViewStart();
    Node("Popup_GetItem")->GetComponent<GetItemController>()->ItemSynthesis();
    EXPECT_EQ(UserData::GetItemNumber(1), 3);
}

TEST_F(ItemPopupTest, ANewPopupReplacesTheOpenOne) {
    GameManager* manager = StartPlayScreen();
    manager->GetItem(1, true);
    manager->GetItem(2, true);
    LetViewStart();
    // Both popups were asked for before either had started. A single child shows that the earlier
    // one was removed and not just covered.
    EXPECT_EQ(Node("Popup")->children().size(), 1u);
    EXPECT_EQ(TextOf("ItemName"), "アンテナ");
}

}  // namespace
}  // namespace playtest
