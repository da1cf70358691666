// Room 7, the dining room: its ways out, the microwave and its warming, the
// three tables, and the alien who comes for the warm meat bun.
#include <gtest/gtest.h>

#include "tests/rooms/RoomFixture.h"

namespace roomtest {
namespace {

// Plays through room 7 by tapping nodes by name, then checks which nodes show, what text appears
// and what the flags and the bag hold. Progress lives in static UserData, and the room and its
// views choose their pictures from its flags as they are built, so a test sets flags first and
// uses Restart to see what a later run finds. The later tests follow the bun: warmed in the
// microwave, served at a table, eaten by the alien, after whom the white cat appears.
class Room7Test : public RoomTest {
protected:
    // The microwave with its button fitted and its door open.
    void OpenMicrowaveDoor() {
        // The flag stands in for fitting the button with item 20; without it the tap below would
        // leave the door shut.
        UserData::SetFlag("UseItemButton", true);
        OpenDetail("Microwave");
        TapAndWait("DoorClose");
        ASSERT_TRUE(Active("MeatBunCollider"));
    }
    // Puts the cold bun in; returns at the start of the warming.
    void PutColdBunIn() {
        OpenMicrowaveDoor();
        Select(7);
        // A plain Tap without the wait, so that a caller reading now() next has the zero of the
        // warming's timetable.
        Tap("MeatBunCollider");
    }
    void CloseDetail() {
        gm()->HidePopup();
        TapAndSettle("ButtonBatsu");
        ASSERT_EQ(DetailShown(), "");
    }
};

TEST_F(Room7Test, EveryWayOutLeadsWhereItShould) {
    struct Case {
        int from;
        std::string node;  // "DownButton" for the arrow
        std::vector<std::string> flags;
        int room;
    };
    // WarpAreaLeft2 is a node of two rooms, each with a flag of its own: plate 2 opens room 7's
    // way to room 10, plate 1 opens room 3's way to room 7.
    const Case cases[] = {
        {7, "DoorLeft", {}, 6},
        {7, "DoorRight", {}, 8},
        {7, "WarpAreaRight", {}, 3},
        {7, "WarpAreaLeft2", {"UseItemStonePlate2"}, 10},
        {6, "DownButton", {}, 7},
        {8, "DownButton", {}, 7},
        {3, "WarpAreaLeft2", {"UseItemStonePlate1"}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " " + c.node);
        for (const auto& flag : c.flags) UserData::SetFlag(flag, true);
        GameManager::isPushReload = false;  // a new run of the game
        Restart(c.from);
        Tap(c.node);
        UntilFadeEnds();
        LetViewStart();
        EXPECT_EQ(UserData::nowRoomNumber, c.room);
        EXPECT_EQ(RoomShown(), c.room);
        // Cleared so that the next case starts with its own flags only; UserData outlives the
        // restart.
        for (const auto& flag : c.flags) UserData::SetFlag(flag, false);
    }
}

TEST_F(Room7Test, LeftWarpWithoutPowerStaysAndSaysSo) {
    StartIn(7);
    EXPECT_FALSE(Active("DownButton")) << "the dining room shows no arrows";
    EXPECT_FALSE(Active("WarpAreaLeft2"));
    TapAndWait("WarpAreaLeft1");
    EXPECT_EQ(TapText(), "電源が入っていないようだ");
    EXPECT_EQ(RoomShown(), 7);
}

TEST_F(Room7Test, FirstVisitIsRecordedAtOnce) {
    EXPECT_FALSE(UserData::GetFlag("FirstVisitR7"));
    StartIn(7);
    EXPECT_TRUE(UserData::GetFlag("FirstVisitR7"));
}

TEST_F(Room7Test, EachTableOpensTheOneTableViewShowingThatTable) {
    const std::pair<std::string, std::string> tables[] = {
        {"TableCenter", "Center"}, {"TableLeft", "Left"}, {"TableRight", "Right"}};
    StartIn(7);
    // All three tables open in one run, so a later pass also proves that the table before is
    // hidden again: on the second, Left shows and Center must be gone.
    for (const auto& [node, view] : tables) {
        SCOPED_TRACE(node);
        TapAndSettle(node);
        ASSERT_EQ(DetailShown(), "Detail_Table");
        for (const auto& [n, v] : tables) EXPECT_EQ(Active(v), v == view) << v;
        CloseDetail();
    }
}

TEST_F(Room7Test, MicrowaveAsksForItsButtonAndOnlyThenOpens) {
    StartIn(7);
    OpenDetail("Microwave");
    TapAndWait("DoorClose");
    EXPECT_TRUE(Active("DoorClose")) << "the door opened without the button";
    EXPECT_EQ(TapText(), "");

    for (int wrong : {0, 7}) {
        SCOPED_TRACE(wrong);
        if (wrong) Select(wrong);
        else UserData::selectedItem = 0;
        TapAndWait("Button1");
        EXPECT_EQ(TapText(), "ボタンがない、これでは使えない");
        EXPECT_FALSE(UserData::GetFlag("UseItemButton"));
    }
    EXPECT_TRUE(InBag(7)) << "a wrong item stays in the bag";

    Select(20);
    Tap("Button1");
    EXPECT_TRUE(UserData::GetFlag("UseItemButton"));
    EXPECT_TRUE(Playing("mono_in"));
    EXPECT_FALSE(InBag(20));
    EXPECT_TRUE(Active("Button2"));
    Seconds(1.05);

    TapAndWait("DoorClose");
    EXPECT_TRUE(Active("DoorOpen"));
    EXPECT_TRUE(Active("MeatBunCollider"));

    // Only the cold bun goes in.
    Select(8);
    TapAndWait("MeatBunCollider");
    EXPECT_FALSE(UserData::GetFlag("UseItemMeatBun"));
    EXPECT_TRUE(InBag(8));
}

TEST_F(Room7Test, WarmingLocksTheViewForItsSecondsAndEndsWithTheWarmBun) {
    StartIn(7);
    PutColdBunIn();
    const double start = now();
    EXPECT_TRUE(UserData::GetFlag("UseItemMeatBun")) << "saved at the start";
    EXPECT_FALSE(InBag(7));
    EXPECT_TRUE(UserData::isAnimation);
    EXPECT_TRUE(Active("MeatBun1"));
    EXPECT_FALSE(Active("MeatBunCollider"));

    // What a player tries meanwhile: close, the arrow, the hint button, the bag.
    Seconds(0.5);
    // Puts an item in the bag but leaves nothing selected, so a slot that answered would show as
    // selectedItem leaving 0.
    Select(1);
    UserData::selectedItem = 0;
    Tap("ButtonBatsu");
    Tap("DownButton");
    Steps(30);
    EXPECT_EQ(DetailShown(), "Detail_Microwave");
    EXPECT_EQ(UserData::selectedItem, 0);
    Tap("ItemSlot_1");
    EXPECT_EQ(UserData::selectedItem, 0) << "the bag answered during the warming";

    // The timer on the front counts the seconds left down.
    const struct {
        double at;
        std::vector<std::string> shown, hidden;
        const char* timer;
    } steps[] = {
        {1.05, {"DoorClose", "MeatBun1"}, {"DoorOpen"}, "0:03"},
        {2.05, {"MeatBun2"}, {"MeatBun1"}, "0:02"},
        {3.05, {"MeatBun2"}, {}, "0:01"},
        {4.05, {"MeatBun3"}, {"MeatBun2"}, "0:01"},
    };
    for (const auto& step : steps) {
        // Waits for a moment counted from start, so time spent on taps does not add up: with 0.5 s
        // already gone, the first row waits no more than 0.55 s.
        Seconds(start + step.at - now());
        for (const auto& n : step.shown) EXPECT_TRUE(Active(n)) << n << " at " << step.at;
        for (const auto& n : step.hidden) EXPECT_FALSE(Active(n)) << n << " at " << step.at;
        EXPECT_EQ(TextOf("Timer"), step.timer) << "at " << step.at;
    }
    // The warm bun already shows at 4.05, but the view stays locked until the end, and the message
    // comes only then.
    EXPECT_TRUE(UserData::isAnimation);
    EXPECT_EQ(TapText(), "");
    Seconds(start + 4.25 - now());
    EXPECT_EQ(TextOf("Timer"), "0:00");
    EXPECT_FALSE(UserData::isAnimation);
    EXPECT_EQ(TapText(), "肉まんが温まったようだ");
    EXPECT_TRUE(Playing("microwave"));

    Seconds(0.2);
    TapAndWait("MeatBun3");
    EXPECT_TRUE(InBag(8));
    EXPECT_TRUE(UserData::GetFlag("GetItemHotMeatBun"));
    EXPECT_EQ(TapText(), "温かい肉まんを手に入れた");
    EXPECT_FALSE(Active("MeatBun3"));
    CloseDetail();
}

TEST_F(Room7Test, GameClosedWhileWarmingFindsTheWarmBunReady) {
    StartIn(7);
    PutColdBunIn();
    // The warming is half done: its flag is saved, the cold bun has left the bag and the warm one
    // is not yet shown. The restart has to find the finished bun, or the player would have
    // neither.
    Seconds(2.5);
    Restart(7);
    // isAnimation is static and was true when the game closed; left so, it would keep the new run
    // locked.
    EXPECT_FALSE(UserData::isAnimation);
    OpenDetail("Microwave");
    EXPECT_TRUE(Active("MeatBun3"));
    EXPECT_TRUE(Active("DoorClose")) << "the view always opens with the door shut";
    TapAndWait("MeatBun3");
    EXPECT_TRUE(InBag(8));
    gm()->HidePopup();
    TapAndWait("DoorClose");
    EXPECT_TRUE(Active("DoorOpen"));
    EXPECT_FALSE(Active("MeatBunCollider")) << "the bun went in already";
    TapAndSettle("ButtonBatsu");
    EXPECT_EQ(DetailShown(), "");
}

TEST_F(Room7Test, FullBagLeavesTheWarmBunInTheOven) {
    UserData::SetFlag("UseItemButton", true);
    UserData::SetFlag("UseItemMeatBun", true);
    StartIn(7);
    FillBag();
    OpenDetail("Microwave");
    TapAndWait("MeatBun3");
    EXPECT_EQ(ViewUnder("Popup"), "Popup_ItemMax");
    EXPECT_FALSE(UserData::GetFlag("GetItemHotMeatBun"));
    EXPECT_TRUE(Active("MeatBun3"));
}

TEST_F(Room7Test, OnlyTheWarmBunIsServedAndTheColdOneIsRefused) {
    StartIn(7);
    // One view serves all three tables, so the table is chosen before the view opens.
    UserData::tableNumber = 1;
    OpenDetail("Table");
    Select(9);
    TapAndWait("MeatBunCollider");
    EXPECT_EQ(TapText(), "") << "another item is ignored without a word";
    Select(7);
    TapAndWait("MeatBunCollider");
    EXPECT_EQ(TapText(), "温めた方がよさそうだ");
    EXPECT_TRUE(InBag(7));
    EXPECT_EQ(UserData::selectedItem, 7);
    EXPECT_FALSE(UserData::GetFlag("UseItemHotMeatBun"));
    EXPECT_FALSE(Active("MeatBun"));

    Select(8);
    TapAndWait("MeatBunCollider");
    EXPECT_TRUE(UserData::GetFlag("UseItemHotMeatBun"));
    EXPECT_EQ(TapText(), "美味しそうな肉まんだ");
    EXPECT_FALSE(InBag(8));
    EXPECT_TRUE(Active("MeatBun"));
    EXPECT_FALSE(Active("MeatBunCollider"));
}

TEST_F(Room7Test, AlienEatsForOneShowingThenTheWhiteCatWaits) {
    StartIn(7);
    EXPECT_FALSE(Active("Alien"));
    EXPECT_FALSE(Active("WhiteCat"));
    UserData::tableNumber = 1;
    OpenDetail("Table");
    Select(8);
    TapAndWait("MeatBunCollider");
    CloseDetail();

    // The room rebuilt on closing: the alien at the table, eating.
    EXPECT_TRUE(Active("Alien"));
    EXPECT_TRUE(Active("DishCenter2"));
    EXPECT_FALSE(Active("WhiteCat"));
    // Set during this one showing; the next rebuild then leaves the alien out and brings the cat.
    EXPECT_TRUE(UserData::GetFlag("AlienCome"));
    TapAndWait("AlienFront");
    EXPECT_EQ(TapText(), "今のうちにあの猫を助けよう！");

    // Opening and closing the table is enough to end the showing, since closing builds the room
    // again.
    TapAndSettle("TableCenter");
    EXPECT_FALSE(Active("MeatBun")) << "the alien has eaten it";
    CloseDetail();
    EXPECT_FALSE(Active("Alien"));
    EXPECT_TRUE(Active("DishCenter1"));
    EXPECT_FALSE(Active("DishCenter2"));
    ASSERT_TRUE(Active("WhiteCat"));
    TapAndWait("WhiteCat");
    EXPECT_EQ(TapText(), "帰りたいにゃ～");

    UserData::SetFlag("FirstVisitR10", true);
    Restart(7);
    EXPECT_FALSE(Active("WhiteCat")) << "the cat has moved on to the cockpit";
    EXPECT_FALSE(Active("Alien"));
}

TEST_F(Room7Test, GameClosedRightAfterServingStillShowsTheAlienOnce) {
    StartIn(7);
    UserData::tableNumber = 1;
    OpenDetail("Table");
    Select(8);
    TapAndWait("MeatBunCollider");
    // The view was never closed, so the alien has not shown yet: the serving is saved, his visit
    // is not. The first start shows him, and the second finds the showing used up.
    Restart(7);
    EXPECT_TRUE(Active("Alien"));
    Restart(7);
    EXPECT_FALSE(Active("Alien"));
    EXPECT_TRUE(Active("WhiteCat"));
}

}  // namespace
}  // namespace roomtest
