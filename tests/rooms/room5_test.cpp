// Room 5, the treasure room: its two states of gravity, the blueprint under
// the moai, the mouse's memo and the tool box.
#include <gtest/gtest.h>

#include "tests/rooms/RoomFixture.h"

namespace roomtest {
namespace {

// Checks the treasure room in both states of the flag OnClickLever, which room 4's lever sets and
// which is written directly here: false means gravity, true means weightlessness. The flag decides
// which group of nodes is active and whether the blueprint can be taken, so it is set before the
// room starts. The mouse and the tool box are checked apart from it, and the last test fills the
// bag to see that nothing is lost.
class Room5Test : public RoomTest {
protected:
    // The popup goes first, then the close button is tapped. A failing ASSERT leaves only this
    // helper; the calling test carries on with the failure recorded.
    void CloseDetail() {
        gm()->HidePopup();
        TapAndSettle("ButtonBatsu");
        ASSERT_EQ(DetailShown(), "");
    }
};

TEST_F(Room5Test, UnderGravityTheMoaiStandsOnTheBlueprint) {
    StartIn(5);
    EXPECT_TRUE(Active("Gravity"));
    EXPECT_FALSE(Active("ZeroGravity"));
    EXPECT_TRUE(Active("DownButton"));
    EXPECT_FALSE(Active("StonePlatePanel")) << "the blueprint can only be taken while it floats";

    TapAndSettle("Moai1");
    ASSERT_EQ(DetailShown(), "Detail_Moai");
    // Close-up and room both have a node of this name. Here it lies under the moai and refuses;
    // the one in the room is active only without gravity.
    TapAndWait("StonePlatePanel");
    EXPECT_EQ(TapText(), "物が載っていて取れない");
    EXPECT_FALSE(UserData::GetFlag("GetItemStonePlatePanel"));
    EXPECT_FALSE(InBag(16));
    CloseDetail();
    EXPECT_EQ(RoomShown(), 5);

    Tap("DownButton");
    UntilFadeEnds();
    EXPECT_EQ(UserData::nowRoomNumber, 4);
}

TEST_F(Room5Test, WithoutGravityTheBlueprintFloatsFreeAndIsTakenInTheRoom) {
    // Has to be set before StartIn, which builds the room in one state or the other.
    UserData::SetFlag("OnClickLever", true);
    StartIn(5);
    EXPECT_FALSE(Active("Gravity"));
    EXPECT_TRUE(Active("ZeroGravity"));
    EXPECT_FALSE(Active("Moai1")) << "the moai no longer opens its close-up";

    TapAndWait("StonePlatePanel");
    EXPECT_TRUE(UserData::GetFlag("GetItemStonePlatePanel"));
    EXPECT_TRUE(InBag(16));
    EXPECT_EQ(TapText(), "石版の設計図を手に入れた");
    EXPECT_FALSE(Active("StonePlatePanel"));

    // Gravity back (the lever up again): the moai stands on the bare floor.
    UserData::SetFlag("OnClickLever", false);
    Restart(5);
    // A third picture is needed for this mix of flags: gravity is on, but the blueprint that Moai1
    // stands on has been taken.
    EXPECT_TRUE(Active("Moai3"));
    EXPECT_FALSE(Active("Moai1"));
    EXPECT_FALSE(Active("StonePlatePanel"));
}

TEST_F(Room5Test, WeightlessThingsDriftAndNothingMovesUnderGravity) {
    const std::vector<std::string> floating = {"Pot1", "Pot2", "Coins", "Moai2", "StonePlatePanel"};
    // The run under gravity is the control: the same nodes are measured over the same 1.2 seconds
    // and must not move at all.
    for (bool weightless : {false, true}) {
        SCOPED_TRACE(weightless ? "weightless" : "gravity");
        UserData::SetFlag("OnClickLever", weightless);
        Restart(5);
        std::vector<engine::Vec3> start;
        for (const auto& n : floating) start.push_back(Node(n)->localPosition);
        const engine::Vec3 moai = Node("Moai1")->localPosition;
        Seconds(1.2);
        for (size_t i = 0; i < floating.size(); ++i) {
            const engine::Vec3 now = Node(floating[i])->localPosition;
            if (weightless) {
                EXPECT_GT(now.y, start[i].y) << floating[i] << " did not rise";
                // The drift has to be upward but small: a pot starting at y = 100 must be found
                // above 100 and below 130.
                EXPECT_LT(now.y - start[i].y, 30.0f) << floating[i] << " drifted off";
            } else {
                EXPECT_EQ(now, start[i]) << floating[i];
            }
        }
        // Moai1 belongs to the state with gravity and keeps still in both runs.
        EXPECT_EQ(Node("Moai1")->localPosition, moai);
    }
}

TEST_F(Room5Test, MouseGivesTheMemo) {
    StartIn(5);
    TapAndWait("Mouse1");
    EXPECT_TRUE(UserData::GetFlag("GetItemMemo"));
    EXPECT_TRUE(InBag(21));
    EXPECT_EQ(TapText(), "メモを手に入れた");
    EXPECT_FALSE(Active("Mouse1"));
    EXPECT_TRUE(Active("Mouse2"));
}

TEST_F(Room5Test, ToolBoxOpensAtTheFirstTapAndStaysOpen) {
    StartIn(5);
    TapAndSettle("ToolBox1");
    ASSERT_EQ(DetailShown(), "Detail_ToolBox");
    EXPECT_FALSE(Active("Driver"));
    TapAndWait("DoorClose");
    // The open door is saved, which is why the reopened view below shows it open without another
    // tap.
    EXPECT_TRUE(UserData::GetFlag("ToolBoxDoorOpen"));
    EXPECT_TRUE(Active("DoorOpen"));
    ASSERT_TRUE(Active("Driver"));
    CloseDetail();

    OpenDetail("ToolBox");
    EXPECT_TRUE(Active("DoorOpen"));
    EXPECT_FALSE(Active("DoorClose"));
    TapAndWait("Driver");
    EXPECT_TRUE(InBag(14));
    EXPECT_EQ(TapText(), "ドライバーを手に入れた");
    CloseDetail();
    OpenDetail("ToolBox");
    EXPECT_FALSE(Active("Driver"));
}

TEST_F(Room5Test, FullBagLeavesEveryThingOfTheRoomInPlace) {
    struct Case {
        std::string detail, node, flag;
    };
    // An empty detail means that the node is tapped in the room itself. Those rows come first,
    // because the loop never closes the tool box that the last row opens.
    const Case cases[] = {
        {"", "StonePlatePanel", "GetItemStonePlatePanel"},
        {"", "Mouse1", "GetItemMemo"},
        {"ToolBox", "Driver", "GetItemDriver"},
    };
    // These two flags put the things within reach: the first lets the blueprint float, the second
    // shows the screwdriver in the open box.
    UserData::SetFlag("OnClickLever", true);
    UserData::SetFlag("ToolBoxDoorOpen", true);
    StartIn(5);
    FillBag();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        if (!c.detail.empty()) OpenDetail(c.detail);
        TapAndWait(c.node);
        EXPECT_EQ(ViewUnder("Popup"), "Popup_ItemMax");
        EXPECT_FALSE(UserData::GetFlag(c.flag));
        EXPECT_TRUE(Active(c.node));
        gm()->HidePopup();
    }
}

}  // namespace
}  // namespace roomtest
