// The six-slot bag: where items go, how they leave, selecting and
// looking at them, and a save whose bag holds something that is no item.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/play/PlayFixture.h"

namespace playtest {
namespace {

using ItemBagTest = PlayTest;

// The bag as saved, slot 1 first.
std::vector<int> Slots() {
    // Saved slots are numbered from 1 and the vector from 0, so slot n is at index n - 1.
    std::vector<int> slots;
    for (int n = 1; n <= 6; ++n) slots.push_back(UserData::GetItemNumber(n));
    return slots;
}

TEST_F(ItemBagTest, SixItemsFillTheSlotsInOrderAndTheSixthFillsTheBag) {
    GameManager* manager = StartPlayScreen();
    const int items[] = {1, 2, 9, 14, 7, 21};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE("item " + std::to_string(items[i]));
        // Checked before each item is taken, so the mark must still be off with five items in the
        // bag and come on only with the sixth.
        EXPECT_FALSE(UserData::GetFlag("ItemMax"));
        manager->GetItem(items[i], false);
        const std::string slot = std::to_string(i + 1);
        EXPECT_EQ(UserData::GetItemNumber(i + 1), items[i]);
        EXPECT_EQ(UserData::GetInt("ItemCount"), i + 1);
        EXPECT_TRUE(Active("Item_" + slot));
        EXPECT_EQ(SpriteOf("Item_" + slot), "Item_" + std::to_string(items[i]));
        EXPECT_FALSE(Active("ItemSelect_" + slot));
    }
    EXPECT_TRUE(UserData::GetFlag("ItemMax"));

    // A seventh item finds no slot: nothing is stored and no popup opens.
    manager->GetItem(5, true);
    // The frames give a wrongly opened popup time to appear, so that the empty layer below means
    // something.
    LetViewStart();
    EXPECT_EQ(Slots(), (std::vector<int>{1, 2, 9, 14, 7, 21}));
    EXPECT_EQ(UserData::GetInt("ItemCount"), 6);
    EXPECT_EQ(ViewUnder("Popup"), "");
}

// LostItem takes an item number, not a slot. Items 1 to 6 fill slots 1 to 6 here, so the two
// happen to agree and removing item 2 empties slot 2.
TEST_F(ItemBagTest, RemovingFromSlotTwoOfAFullBagLeavesAHoleThatIsFilledFirst) {
    GameManager* manager = StartPlayScreen();
    for (int item : {1, 2, 3, 4, 5, 6}) manager->GetItem(item, false);
    // Item 4 is selected and stays in the bag, yet the selection is cleared: losing another item
    // also drops it.
    UserData::selectedItem = 4;
    manager->LostItem(2);
    EXPECT_EQ(Slots(), (std::vector<int>{1, 0, 3, 4, 5, 6}));
    EXPECT_EQ(UserData::GetInt("ItemCount"), 5);
    EXPECT_FALSE(UserData::GetFlag("ItemMax"));
    EXPECT_EQ(UserData::selectedItem, 0);
    EXPECT_FALSE(Active("Item_2"));

    manager->GetItem(11, false);
    EXPECT_EQ(Slots(), (std::vector<int>{1, 11, 3, 4, 5, 6}));
    EXPECT_TRUE(UserData::GetFlag("ItemMax"));

    // An item that is not in the bag changes no slot, and the bag stays full:
    // "ItemMax" follows the slots.
    manager->LostItem(20);
    EXPECT_EQ(Slots(), (std::vector<int>{1, 11, 3, 4, 5, 6}));
    EXPECT_EQ(UserData::GetInt("ItemCount"), 6);
    EXPECT_TRUE(UserData::GetFlag("ItemMax"));
}

// The argument of UseItem decides what becomes of the item: true keeps it and only clears the
// selection, false also removes it from the bag.
TEST_F(ItemBagTest, UsingTheSelectedItemTakesItOrOnlyDeselectsIt) {
    GameManager* manager = StartPlayScreen();
    for (int item : {7, 9}) manager->GetItem(item, false);

    manager->UseItem(false);  // nothing selected: nothing happens
    EXPECT_EQ(Slots(), (std::vector<int>{7, 9, 0, 0, 0, 0}));

    UserData::selectedItem = 9;
    manager->UseItem(true);
    EXPECT_EQ(UserData::selectedItem, 0);
    EXPECT_EQ(Slots(), (std::vector<int>{7, 9, 0, 0, 0, 0}));

    UserData::selectedItem = 7;
    manager->UseItem(false);
    EXPECT_EQ(UserData::selectedItem, 0);
    // Item 9 stays in slot 2. The bag does not close up after a removal, so slot numbers remain
    // valid for the items left.
    EXPECT_EQ(Slots(), (std::vector<int>{0, 9, 0, 0, 0, 0}));
    EXPECT_EQ(UserData::GetInt("ItemCount"), 1);
}

TEST_F(ItemBagTest, TapsSelectAnItemOpenItOnTheSecondTapAndClearOnAnEmptySlot) {
    GameManager* manager = StartPlayScreen();
    for (int item : {1, 2, 9}) manager->GetItem(item, false);

    // selectedItem holds the item's number, 9, while the selection mark goes by the slot, 3.
    Tap("ItemSlot_3");
    EXPECT_EQ(UserData::selectedItem, 9);
    EXPECT_TRUE(Active("ItemSelect_3"));
    EXPECT_FALSE(Active("ItemSelect_1"));
    EXPECT_EQ(ViewUnder("Popup"), "");

    Tap("ItemSlot_1");
    EXPECT_EQ(UserData::selectedItem, 1);
    EXPECT_TRUE(Active("ItemSelect_1"));
    EXPECT_FALSE(Active("ItemSelect_3"));

    // Slot 1 is already selected, so this tap opens the item instead of selecting it. The name is
    // expected in Japanese because the fixture sets that language.
    Tap("ItemSlot_1");
    LetViewStart();
    EXPECT_EQ(ViewUnder("Popup"), "Popup_GetItem");
    EXPECT_TRUE(UserData::showPopup);
    EXPECT_EQ(manager->popItemNumber, 1);
    EXPECT_EQ(TextOf("ItemName"), "乾電池");
    EXPECT_EQ(SpriteOf("Item"), "ItemGet_1");

    // Slot 5 is empty, so the tap clears the selection and its mark.
    Tap("ItemSlot_5");
    EXPECT_EQ(UserData::selectedItem, 0);
    EXPECT_FALSE(Active("ItemSelect_1"));

    // Slot 2 holds item 2, which a tap would otherwise select; the selection staying 0 shows that
    // the tap was dropped.
    UserData::isAnimation = true;
    Tap("ItemSlot_2");
    EXPECT_EQ(UserData::selectedItem, 0) << "the bag ignores taps during an animation";
}

TEST_F(ItemBagTest, ASlotHoldingNoItemOfTheGameIsLoggedAndShownEmpty) {
    // One number above the range 1 to 21 and one below it, stored before the play screen starts
    // because its start is what checks the slots.
    for (int n : {2, 4}) UserData::SetItemNumber(n, n == 2 ? 99 : -3);
    UserData::SetItemNumber(1, 5);
    GameManager* manager = StartPlayScreen();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(Logged("bag slot 2 holds item number 99, which is not an item of the game (1..21); the slot is shown empty"));
    EXPECT_TRUE(Logged("bag slot 4 holds item number -3, which is not an item of the game (1..21); the slot is shown empty"));
    EXPECT_FALSE(Active("Item_2"));
    EXPECT_FALSE(Active("Item_4"));
    EXPECT_TRUE(Active("Item_1")) << "the rest of the bag is drawn";

    // Two taps, because the second on a selected item would open the popup. A bad slot must
    // neither be selected nor opened.
    Tap("ItemSlot_2");
    Tap("ItemSlot_2");
    LetViewStart();
    EXPECT_EQ(UserData::selectedItem, 0);
    EXPECT_EQ(ViewUnder("Popup"), "") << "nothing to look at";
    EXPECT_EQ(UserData::GetItemNumber(2), 0) << "the start of the play screen emptied it";
    EXPECT_EQ(UserData::GetInt("ItemCount"), 1);
    // Counted only now, after the start and both taps, so that a repeated message would show up.
    EXPECT_EQ(CountLog("bag slot 2 holds item number 99, which is not an item of the game (1..21); the slot is shown empty"), 1u)
        << "said once, not at every redraw";
    // Item 5 holds slot 1, so slot 2 is the first hole once its bad number is gone.
    manager->GetItem(8, false);
    EXPECT_EQ(UserData::GetItemNumber(2), 8) << "an emptied slot is filled like any empty one";
}

// A tampered save, or one left by an older game, whose count disagrees with
// its slots: the slots are the truth. No item may vanish into a bag that
// only claims to have room.
TEST_F(ItemBagTest, TheCountAndTheFullMarkFollowTheSlots) {
    // storedCount and storedMax are what the save claims; count is what start-up must work out
    // from the slots. In the last case 77 is no item, so six filled slots count as five and the
    // full mark must go off.
    const struct {
        const char* name;
        std::vector<int> slots;
        int storedCount, storedMax;
        int count;
    } cases[] = {
        {"all six taken, count says five", {1, 2, 3, 4, 5, 6}, 5, 0, 6},
        {"two taken, count says six and full", {7, 0, 9, 0, 0, 0}, 6, 1, 2},
        {"empty, count below zero", {0, 0, 0, 0, 0, 0}, -4, 0, 0},
        {"a bad slot in a full bag", {1, 2, 3, 77, 5, 6}, 6, 1, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from an empty store, or the slots and counts of the case before would
        // leak in. This also drops the "TutorialFinish" mark of the fixture; the checks below read
        // only the bag.
        UserData::DeleteAll();
        for (int n = 1; n <= 6; ++n) UserData::SetItemNumber(n, c.slots[n - 1]);
        UserData::SetInt("ItemCount", c.storedCount);
        UserData::SetFlag("ItemMax", c.storedMax == 1);
        GameManager* manager = StartPlayScreen();
        EXPECT_EQ(UserData::GetInt("ItemCount"), c.count);
        EXPECT_EQ(UserData::GetFlag("ItemMax"), c.count == 6);

        // Item 21 is in none of the starting bags, so finding it afterwards proves that it was
        // stored. With two items taken it goes in and the count becomes 3; with six, GetItem
        // returns false and the count stays 6.
        const bool room = c.count < 6;
        EXPECT_EQ(manager->GetItem(21, false), room);
        const std::vector<int> slots = Slots();
        EXPECT_EQ(std::count(slots.begin(), slots.end(), 21), room ? 1 : 0);
        EXPECT_EQ(UserData::GetInt("ItemCount"), c.count + (room ? 1 : 0));
        // The last case goes from five items back to six, so the mark that start-up took away has
        // to return.
        EXPECT_EQ(UserData::GetFlag("ItemMax"), c.count + (room ? 1 : 0) == 6);
    }
}

// An item a room gave that is neither in the bag nor used (its slot was lost:
// a value that is no number, a write left half done by an older game) comes
// back into the lowest empty slot when the play screen starts, so the game
// stays winnable; an item used up, or still carried, is left as it is.
TEST_F(ItemBagTest, AnItemTakenButNeitherCarriedNorUsedIsGivenBack) {
    const struct {
        const char* name;
        std::vector<int> slots;
        std::vector<const char*> flags;
        std::vector<int> after;
    } cases[] = {
        {"the plate taken, its slot lost", {0, 0, 0, 0, 0, 0}, {"GetItemStonePlate"}, {6, 0, 0, 0, 0, 0}},
        {"the plate taken and placed", {0, 0, 0, 0, 0, 0}, {"GetItemStonePlate", "UseItemStonePlate2"}, {0, 0, 0, 0, 0, 0}},
        {"the plate still carried", {0, 6, 0, 0, 0, 0}, {"GetItemStonePlate"}, {0, 6, 0, 0, 0, 0}},
        {"two lost beside one carried", {9, 0, 0, 0, 0, 0}, {"GetItemLaserGun", "GetItemBattery", "GetItemMemo"}, {9, 1, 21, 0, 0, 0}},
        {"a full bag has no room to give it back", {1, 2, 3, 4, 5, 7}, {"GetItemMemo"}, {1, 2, 3, 4, 5, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UserData::DeleteAll();
        engine::ClearLogHistory();
        for (int n = 1; n <= 6; ++n) UserData::SetItemNumber(n, c.slots[n - 1]);
        for (const char* flag : c.flags) UserData::SetFlag(flag, true);
        StartPlayScreen();
        EXPECT_EQ(Slots(), c.after);
        const auto carried = static_cast<int>(6 - std::count(c.after.begin(), c.after.end(), 0));
        EXPECT_EQ(UserData::GetInt("ItemCount"), carried);
        EXPECT_EQ(UserData::GetFlag("ItemMax"), carried == 6);
    }
    EXPECT_TRUE(Logged("bag: item 21 (GetItemMemo) is neither in the bag nor used, and the bag is full: it cannot be given back"));
}

}  // namespace
}  // namespace playtest
