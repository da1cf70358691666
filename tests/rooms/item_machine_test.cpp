// The item machine of room 2: cards, materials, the transformation that
// blocks every tap, taking the product, and the roll-back of a
// transformation cut short by quitting the game.
#include <gtest/gtest.h>

#include "tests/rooms/RoomFixture.h"

namespace roomtest {
namespace {

// The room has an "Iron" of its own: the machine's nodes are named by layer.
struct Recipe {
    int card, material, product;
    std::string cardFlag, materialFlag, completedFlag, takenFlag;
    std::string monitor, materialNode, productNode;
};
const Recipe kKey{3, 4, 5, "UseItemKeyPanel", "UseItemIron", "KeyCompleted", "GetItemShowcaseKey",
                  "MonitorKey", "Detail/Iron", "Key"};
const Recipe kStonePlate{16, 18, 19, "UseItemStonePlatePanel", "UseItemMeteorite", "StonePlateCompleted",
                         "GetItemStonePlate3", "MonitorStonePlate", "Detail/Meteorite", "StonePlate"};

class ItemMachineTest : public RoomTest {
protected:
    void OpenMachine() {
        StartIn(2);
        OpenDetail("ItemMachine");
    }
    bool DoorOpen() const { return Node("Door")->localScale.y == 0; }
    bool DoorShut() const { return Node("Door")->localScale.y == 120; }
    // Six items none of the recipes use.
    void FillBagWithOthers() {
        for (int item : {1, 2, 7, 9, 10, 12}) gm()->GetItem(item, false);
    }
};

TEST_F(ItemMachineTest, CardWindowAsksForACardUntilTheLastProductIsTaken) {
    struct Case {
        int selected;
        std::vector<std::string> flags;
        std::string text;
    };
    const Case cases[] = {
        {0, {}, "何か差し込めそうだ"},
        {4, {}, "何か差し込めそうだ"},  // the iron is no card
        {0, {"GetItemStonePlate3"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.selected) + (c.flags.empty() ? "" : " after " + c.flags[0]));
        FreshSave(c.flags);
        Restart(2);
        OpenDetail("ItemMachine");
        if (c.selected) Select(c.selected);
        TapAndWait("CardWindow");
        EXPECT_EQ(TapText(), c.text);
        EXPECT_FALSE(Active("MonitorKey"));
        EXPECT_TRUE(DoorShut());
    }
    TapAndWait("Door");
    EXPECT_EQ(TapText(), "扉がしまっているようだ");
}

// Either recipe, from the card to the product in the bag, on the clock of
// the transformation: the door shut from 1.5 s, the product made at 4 s,
// taps free again at 4.5 s after the material was placed.
TEST_F(ItemMachineTest, CardThenMaterialMakeTheProductBehindTheDoor) {
    for (const Recipe* r : {&kKey, &kStonePlate}) {
        SCOPED_TRACE(r->productNode);
        FreshSave(r == &kStonePlate ? std::vector<std::string>{kKey.cardFlag, kKey.materialFlag, kKey.completedFlag,
                                                               kKey.takenFlag}
                                    : std::vector<std::string>{});
        Restart(2);
        OpenDetail("ItemMachine");
        Select(r->card);
        Tap("CardWindow");
        EXPECT_TRUE(UserData::GetFlag(r->cardFlag));
        EXPECT_FALSE(InBag(r->card)) << "the card is used up";
        EXPECT_TRUE(Playing("action"));
        EXPECT_TRUE(Active(r->monitor));
        Seconds(1.1);
        EXPECT_TRUE(DoorOpen());
        EXPECT_TRUE(Active("ItemPlace"));

        Select(r->card == 3 ? 18 : 4);  // the other recipe's material: nothing
        Tap("ItemPlace");
        Steps(2);
        EXPECT_FALSE(UserData::GetFlag(r->materialFlag));
        EXPECT_FALSE(UserData::isAnimation);

        Seconds(1.05);
        Select(r->material);
        Tap("ItemPlace");
        const double placed = now();
        EXPECT_TRUE(UserData::GetFlag(r->materialFlag));
        EXPECT_TRUE(Playing("mono_in"));
        EXPECT_FALSE(InBag(r->material));
        EXPECT_TRUE(Active(r->materialNode));
        EXPECT_FALSE(Active("ItemPlace"));
        EXPECT_TRUE(UserData::isAnimation);

        // Nothing answers while the machine works: close, down, bag, door.
        Seconds(1.6);
        EXPECT_TRUE(DoorShut());
        Tap("ButtonBatsu");
        Steps(2);
        Tap("DownButton");
        Steps(2);
        gm()->OnClickItemBag(1);
        Seconds(1.05);
        Tap("Door");
        Steps(2);
        EXPECT_EQ(TapText(), "");
        EXPECT_EQ(DetailShown(), "Detail_ItemMachine");
        EXPECT_EQ(UserData::selectedItem, 0);

        while (now() - placed < 3.9) Steps(1);
        EXPECT_FALSE(UserData::GetFlag(r->completedFlag));
        while (now() - placed < 4.1) Steps(1);
        EXPECT_TRUE(UserData::GetFlag(r->completedFlag));
        EXPECT_TRUE(UserData::isAnimation);
        while (now() - placed < 4.6) Steps(1);
        EXPECT_FALSE(UserData::isAnimation);
        EXPECT_TRUE(DoorOpen());
        EXPECT_TRUE(Active(r->productNode));
        EXPECT_FALSE(Active(r->monitor));

        TapAndWait(r->productNode);
        EXPECT_TRUE(InBag(r->product));
        EXPECT_TRUE(UserData::GetFlag(r->takenFlag));
        EXPECT_FALSE(Active(r->productNode));
        gm()->HidePopup();

        // Reopened, the machine is idle again: door shut, tray empty.
        TapAndSettle("ButtonBatsu");
        OpenDetail("ItemMachine");
        EXPECT_TRUE(DoorShut());
        EXPECT_FALSE(Active(r->materialNode));
        EXPECT_FALSE(Active(r->productNode));
    }
}

TEST_F(ItemMachineTest, ReopenedMachineShowsTheStateItWasLeftIn) {
    struct Case {
        std::vector<std::string> flags;
        std::vector<std::string> shown, hidden;
        bool doorOpen;
    };
    const Case cases[] = {
        {{"UseItemKeyPanel"}, {"MonitorKey", "ItemPlace"}, {"Detail/Iron", "Key"}, true},
        {{"UseItemKeyPanel", "UseItemIron", "KeyCompleted"}, {"Key"}, {"MonitorKey", "Detail/Iron", "ItemPlace"}, true},
        {{"UseItemKeyPanel", "UseItemIron", "KeyCompleted", "GetItemShowcaseKey", "UseItemStonePlatePanel"},
         {"MonitorStonePlate", "ItemPlace"},
         {"Key", "Detail/Iron", "MonitorKey"},
         true},
        {{"UseItemStonePlatePanel", "UseItemMeteorite", "StonePlateCompleted", "GetItemStonePlate3"},
         {},
         {"StonePlate", "Meteorite", "MonitorStonePlate"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags.back());
        FreshSave(c.flags);
        Restart(2);
        OpenDetail("ItemMachine");
        for (const auto& name : c.shown) EXPECT_TRUE(Active(name)) << name;
        for (const auto& name : c.hidden) EXPECT_FALSE(Active(name)) << name;
        EXPECT_EQ(DoorOpen(), c.doorOpen);
    }
}

TEST_F(ItemMachineTest, FullBagLeavesTheProductOnTheTray) {
    for (const auto& flag : {"UseItemKeyPanel", "UseItemIron", "KeyCompleted"}) UserData::SetFlag(flag, true);
    OpenMachine();
    FillBagWithOthers();
    TapAndWait("Key");
    EXPECT_EQ(ViewUnder("Popup"), "Popup_ItemMax");
    EXPECT_FALSE(UserData::GetFlag("GetItemShowcaseKey"));
    EXPECT_TRUE(Active("Key"));
}

// A game quit between placing the material and the product being made gives
// the material back at the next opening. A full bag cannot take it: it stays
// on the tray, and a tap takes it once a slot is free.
TEST_F(ItemMachineTest, InterruptedTransformationNeverLosesTheMaterial) {
    for (const Recipe* r : {&kKey, &kStonePlate}) {
        for (bool bagFull : {false, true}) {
            SCOPED_TRACE(r->materialNode + (bagFull ? " with a full bag" : ""));
            FreshSave({r->cardFlag, r->materialFlag});
            Restart(2);
            if (bagFull) FillBagWithOthers();
            OpenDetail("ItemMachine");
            EXPECT_FALSE(UserData::isAnimation);
            if (!bagFull) {
                EXPECT_TRUE(InBag(r->material));
                EXPECT_FALSE(UserData::GetFlag(r->materialFlag));
                EXPECT_TRUE(Active("ItemPlace"));
                EXPECT_FALSE(Active(r->materialNode));
                EXPECT_TRUE(DoorOpen()) << "ready for a new attempt";
                continue;
            }
            EXPECT_FALSE(InBag(r->material));
            EXPECT_TRUE(UserData::GetFlag(r->materialFlag)) << "kept as placed material";
            EXPECT_TRUE(Active(r->materialNode));
            TapAndWait(r->materialNode);
            EXPECT_EQ(ViewUnder("Popup"), "Popup_ItemMax");
            EXPECT_TRUE(Active(r->materialNode));
            gm()->HidePopup();

            gm()->LostItem(7);
            TapAndWait(r->materialNode);
            EXPECT_TRUE(InBag(r->material));
            EXPECT_FALSE(UserData::GetFlag(r->materialFlag));
            EXPECT_FALSE(Active(r->materialNode));
            EXPECT_TRUE(Active("ItemPlace"));
            gm()->HidePopup();

            // and the machine takes it again as if nothing had happened
            UserData::selectedItem = r->material;
            Tap("ItemPlace");
            EXPECT_TRUE(UserData::GetFlag(r->materialFlag));
            Seconds(4.6);
            EXPECT_TRUE(UserData::GetFlag(r->completedFlag));
            EXPECT_TRUE(Active(r->productNode));
        }
    }
}

}  // namespace
}  // namespace roomtest
