// Room 1, the storage room: the bag, the colour buttons with the power switch,
// the wall mark and the warp to room 3.
#include <gtest/gtest.h>

#include "tests/rooms/RoomFixture.h"

namespace roomtest {
namespace {

class Room1Test : public RoomTest {
protected:
    engine::Vec3 PositionOf(const std::string& name) const { return Node(name)->localPosition; }
    // A tap at a point of a node given in its own units (a part of it that shows).
    void TapOn(const std::string& name, engine::Vec2 local) { TapAndStep(Node(name)->WorldMatrix().Apply(local)); }
    float AlphaOf(const std::string& name) const { return Node(name)->GetComponent<engine::Graphic>()->color.a; }
    std::vector<int> SavedColours() const {
        std::vector<int> v;
        for (int n = 1; n <= 4; ++n) v.push_back(UserData::GetFloorColorQuestAnswer(n));
        return v;
    }
    // Steps a colour button from value 1 to `value`.
    void SetButton(int n, int value) {
        for (int v = 1; v < value; ++v) {
            Tap("Button" + std::to_string(n));
            Steps(4);  // past the three-frame lock; buttons take quick taps
        }
    }
    void EnterColours(int top, int right, int bottom, int left) {
        SetButton(1, top), SetButton(2, right), SetButton(3, bottom), SetButton(4, left);
    }
    void InsertBattery() {
        Select(1);
        Tap("Battery1");
        Seconds(1.3);  // the covers fade away
    }
};

TEST_F(Room1Test, BagGivesTheMeatBunThenTheTissueMovesThenTheBatteryComes) {
    StartIn(1);
    TapAndSettle("PlasticBag");
    ASSERT_EQ(DetailShown(), "Detail_PlasticBag");
    const engine::Vec3 tissueHome = PositionOf("Tissue");

    // The bun lies on the tissue: the tissue stays where it is.
    TapOn("Tissue", {-100, -70});  // a corner the bun does not cover
    Seconds(1.05);
    EXPECT_EQ(PositionOf("Tissue"), tissueHome);
    EXPECT_FALSE(UserData::GetFlag("OnClickTissue"));

    TapAndWait("MeatBun");
    EXPECT_TRUE(UserData::GetFlag("GetItemMeatBun"));
    EXPECT_TRUE(InBag(7));
    EXPECT_EQ(TapText(), "冷めた肉まんを手に入れた");
    EXPECT_FALSE(Active("MeatBun"));
    gm()->HidePopup();

    // The corner of the battery that peeks out from under the tissue cannot be taken yet.
    TapOn("Battery", {70, -40});
    Seconds(1.05);
    EXPECT_FALSE(UserData::GetFlag("GetItemBattery"));
    EXPECT_FALSE(InBag(1));

    TapAndWait("Tissue");
    EXPECT_TRUE(UserData::GetFlag("OnClickTissue"));
    EXPECT_EQ(PositionOf("Tissue"), (engine::Vec3{-115, 160, -8}));

    TapAndWait("Battery");
    EXPECT_TRUE(InBag(1));
    EXPECT_EQ(TapText(), "乾電池を手に入れた");
    EXPECT_FALSE(Active("Battery"));

    // Reopened: both taken things stay gone, the tissue is back in its place.
    gm()->HidePopup();
    gm()->HideDetail();
    UntilFadeEnds();
    OpenDetail("PlasticBag");
    EXPECT_FALSE(Active("MeatBun"));
    EXPECT_FALSE(Active("Battery"));
    EXPECT_EQ(PositionOf("Tissue"), tissueHome);
}

TEST_F(Room1Test, FullBagOpensTheBagFullPopupAndLeavesTheThingInTheBag) {
    struct Case {
        std::string node, flag;
        engine::Vec2 at;                  // where on the node, in its own units
        std::vector<std::string> before;  // progress already made
    };
    const Case cases[] = {
        {"MeatBun", "GetItemMeatBun", {0, 0}, {}},
        // the battery's corner that peeks out; a full bag is told before the tissue is looked at
        {"Battery", "GetItemBattery", {70, -40}, {"GetItemMeatBun"}},
        {"Battery", "GetItemBattery", {70, -40}, {"GetItemMeatBun", "OnClickTissue"}},
    };
    StartIn(1);
    FillBag();
    OpenDetail("PlasticBag");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node + " after " + std::to_string(c.before.size()) + " steps");
        for (const auto& flag : c.before) UserData::SetFlag(flag, true);
        TapOn(c.node, c.at);
        Seconds(1.05);
        EXPECT_EQ(ViewUnder("Popup"), "Popup_ItemMax");
        EXPECT_FALSE(UserData::GetFlag(c.flag));
        gm()->HidePopup();
    }
    EXPECT_FALSE(InBag(7));
    EXPECT_FALSE(InBag(1));
}

// A bag whose full mark disagrees with its slots (a tampered save) gives
// nothing it cannot store: the bun stays in the bag in the room and its flag
// stays unset, so it can be taken once there is room.
TEST_F(Room1Test, ABagThatOnlyClaimsToHaveRoomLeavesTheThingInTheRoom) {
    StartIn(1);
    FillBag();
    UserData::SetFlag("ItemMax", false);
    OpenDetail("PlasticBag");
    TapAndWait("MeatBun");
    EXPECT_EQ(ViewUnder("Popup"), "Popup_ItemMax");
    EXPECT_FALSE(UserData::GetFlag("GetItemMeatBun"));
    EXPECT_FALSE(InBag(7));
    EXPECT_TRUE(Active("MeatBun"));
}

// A colour the buttons do not have (a tampered save) starts again at red, is
// saved so, and the button cycles as usual.
TEST_F(Room1Test, AStoredColourOutOfRangeStartsAgainAtTheFirst) {
    UserData::SetFloorColorQuestAnswer(1, 99);
    UserData::SetFloorColorQuestAnswer(2, -3);
    UserData::SetFloorColorQuestAnswer(3, 6);
    UserData::SetFloorColorQuestAnswer(4, 5);
    UserData::SetFlag("UseItemBattery", true);
    UserData::SetFlag("ButtonChange", true);
    StartIn(1);
    OpenDetail("ControlPanelR1");
    EXPECT_EQ(SavedColours(), (std::vector<int>{1, 1, 1, 5}));
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(SpriteOf("Button" + std::to_string(n)), "DetailControlPanelR1_Button" + std::to_string(n) + "_1");
    EXPECT_TRUE(Logged("FloorColorQuestClear: cell 1 held 99, not 1..5; it starts again at 1"));
    Tap("Button1");
    Steps(4);
    EXPECT_EQ(UserData::GetFloorColorQuestAnswer(1), 2);
}

TEST_F(Room1Test, ColourButtonsWaitForTheBatteryAndCycleThroughFiveColours) {
    StartIn(1);
    OpenDetail("ControlPanelR1");
    EXPECT_EQ(SpriteOf("Button1"), "DetailControlPanelR1_Button1_1");
    Tap("Button1");
    Steps(4);
    EXPECT_EQ(UserData::GetFloorColorQuestAnswer(1), 1) << "a covered button moved";

    // The battery slot ignores anything but the battery, without a word.
    Select(7);
    TapAndWait("Battery1");
    EXPECT_FALSE(UserData::GetFlag("UseItemBattery"));
    EXPECT_EQ(TapText(), "");

    InsertBattery();
    EXPECT_TRUE(UserData::GetFlag("UseItemBattery"));
    EXPECT_TRUE(UserData::GetFlag("ButtonChange"));
    EXPECT_FALSE(InBag(1)) << "the battery is used up";
    EXPECT_FALSE(Active("Battery1"));
    EXPECT_TRUE(Active("Battery2"));
    EXPECT_FALSE(Active("ButtonBefore"));

    SetButton(2, 5);
    EXPECT_EQ(SpriteOf("Button2"), "DetailControlPanelR1_Button2_5");
    Tap("Button2");  // past the last colour, back to the first
    Steps(4);
    EXPECT_EQ(UserData::GetFloorColorQuestAnswer(2), 1);
    SetButton(3, 3);

    // The values are saved: the next run of the game shows them again.
    Restart();
    OpenDetail("ControlPanelR1");
    EXPECT_EQ(SavedColours(), (std::vector<int>{1, 1, 3, 1}));
    EXPECT_EQ(SpriteOf("Button3"), "DetailControlPanelR1_Button3_3");
    EXPECT_TRUE(Active("Battery2"));
    EXPECT_FALSE(Active("ButtonBefore"));
}

TEST_F(Room1Test, WrongColoursAreRefusedAndAllFourGoBackToRed) {
    StartIn(1);
    OpenDetail("ControlPanelR1");
    InsertBattery();
    EnterColours(3, 1, 5, 2);
    Tap("ButtonOK");
    EXPECT_EQ(TapText(), "ハズレにゃ");
    EXPECT_TRUE(Playing("hazure"));
    EXPECT_FALSE(UserData::GetFlag("FloorColorQuestClear"));
    EXPECT_EQ(SavedColours(), (std::vector<int>{1, 1, 1, 1}));
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(SpriteOf("Button" + std::to_string(n)), "DetailControlPanelR1_Button" + std::to_string(n) + "_1");
}

TEST_F(Room1Test, OkBeforeTheBatteryGivesNoVerdictAndTheRightColoursThenOpenThePlate) {
    StartIn(1);
    OpenDetail("ControlPanelR1");
    TapAndWait("ButtonOK");
    EXPECT_EQ(TapText(), "") << "a verdict before the battery";

    InsertBattery();
    EnterColours(3, 1, 5, 4);
    Tap("ButtonOK");
    EXPECT_EQ(TapText(), "正解にゃ");
    EXPECT_TRUE(UserData::GetFlag("FloorColorQuestClear"));
    EXPECT_TRUE(UserData::GetFlag("QuestClearChange"));
    EXPECT_TRUE(UserData::isAnimation);

    // The panel cannot be closed, nor the switch pressed, while the plate opens.
    Seconds(1.1);
    Tap("ButtonBatsu");
    Seconds(0.5);
    EXPECT_EQ(DetailShown(), "Detail_ControlPanelR1");
    EXPECT_FALSE(UserData::GetFlag("PlateOpenEnd"));
    Seconds(0.7);  // 2.3 s after the answer
    EXPECT_TRUE(UserData::GetFlag("PlateOpenEnd"));
    EXPECT_FALSE(UserData::isAnimation);
    EXPECT_EQ(Node("PowerSwitchPlate")->localScale, (engine::Vec3{120, 1, 1}));

    // Solved buttons keep their colours and make no sound.
    Seconds(1);
    Sound::StopAllSE();
    Tap("Button1");
    Steps(4);
    EXPECT_EQ(UserData::GetFloorColorQuestAnswer(1), 3);
    EXPECT_FALSE(Playing("pyoko"));

    // Reopened later, the end state is drawn at once.
    TapAndSettle("ButtonBatsu");
    OpenDetail("ControlPanelR1");
    EXPECT_EQ(Node("PowerSwitchPlate")->localScale, (engine::Vec3{120, 1, 1}));
    EXPECT_TRUE(Active("ButtonAfter"));
    EXPECT_FLOAT_EQ(AlphaOf("BaseMark2"), 1);
    EXPECT_FLOAT_EQ(AlphaOf("ButtonAfter3"), 1);
}

TEST_F(Room1Test, PowerSwitchAnswersOnlyOnceThePlateIsOpenAndLightsTheWarp) {
    StartIn(1);
    EXPECT_FALSE(Active("FloorSmallCircle2"));
    OpenDetail("ControlPanelR1");
    TapAndWait("PowerSwitchOFF");
    EXPECT_FALSE(UserData::GetFlag("ButtonPush"));

    UserData::SetFlag("PlateOpenEnd", true);
    TapAndWait("PowerSwitchOFF");
    EXPECT_TRUE(UserData::GetFlag("ButtonPush"));
    EXPECT_FALSE(Active("PowerSwitchOFF"));
    EXPECT_TRUE(Active("PowerSwitchON"));

    TapAndSettle("ButtonBatsu");
    EXPECT_EQ(RoomShown(), 1);
    EXPECT_FALSE(Active("FloorSmallCircle1"));
    EXPECT_TRUE(Active("FloorSmallCircle2"));
}

// A game closed during the plate's animation comes back with the plate drawn
// open; the switch must still answer.
TEST_F(Room1Test, ClearAnimationCutShortByAQuitIsFinishedAtTheNextOpening) {
    for (const char* flag : {"UseItemBattery", "ButtonChange", "FloorColorQuestClear", "QuestClearChange"})
        UserData::SetFlag(flag, true);
    StartIn(1);
    OpenDetail("ControlPanelR1");
    EXPECT_TRUE(UserData::GetFlag("PlateOpenEnd"));
    TapAndWait("PowerSwitchOFF");
    EXPECT_TRUE(UserData::GetFlag("ButtonPush"));
}

TEST_F(Room1Test, WarpLeadsToRoomThreeAndTheCatMovesOn) {
    UserData::SetFlag("ButtonPush", true);
    StartIn(1);
    ASSERT_TRUE(Active("WhiteCat"));
    Tap("FloorSmallCircle2");
    EXPECT_TRUE(Playing("door_open"));
    EXPECT_TRUE(UserData::GetFlag("FirstVisitR3"));
    UntilFadeEnds();
    LetViewStart();
    EXPECT_EQ(RoomShown(), 3);
    EXPECT_EQ(UserData::nowRoomNumber, 3);

    Restart(1);
    EXPECT_FALSE(Active("WhiteCat"));
}

TEST_F(Room1Test, BlackLightRevealsTheWallMarkForThisVisitOnly) {
    StartIn(1);
    OpenDetail("MarkWall");
    Select(7);
    TapAndWait("Mark");
    EXPECT_TRUE(Active("Mark"));
    EXPECT_FALSE(Active("Shine"));

    Select(17);
    Tap("Mark");
    EXPECT_FALSE(Active("Mark"));
    EXPECT_TRUE(Active("Shine"));
    EXPECT_TRUE(Playing("discovery"));
    EXPECT_EQ(UserData::selectedItem, 17) << "the light stays selected";
    EXPECT_TRUE(InBag(17));

    UserData::selectedItem = 0;
    TapAndSettle("ButtonBatsu");
    OpenDetail("MarkWall");
    EXPECT_TRUE(Active("Mark"));
    EXPECT_FALSE(Active("Shine"));
}

}  // namespace
}  // namespace roomtest
