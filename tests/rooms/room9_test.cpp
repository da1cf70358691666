// Room 9, the hangar: the three automatic doors and their bays, the black
// light, the infrared barrier and the escape pod that ends the game.
#include <gtest/gtest.h>

#include "tests/rooms/RoomFixture.h"

namespace roomtest {
namespace {

// Plays room 9 from its doors to the ending. A door takes one tap to open and another to walk
// through; all three lead to the same detail, where hangarNumber tells which bay is shown, and
// closing the detail shuts the door again. Story stages are set as flags before a Restart, while
// the black light is taken during play, so the room has to follow what happened in the bay.
class Room9Test : public RoomTest {
protected:
    // From the room: open the door, walk into its bay.
    void EnterBay(const std::string& door) {
        // The door must be closed at the call: on an open one the first tap would already walk in.
        TapAndWait(door);
        TapAndSettle(door);
    }
    // The room and the bay both have a "BlackLight": this is the bay's.
    void TapBayLight() {
        // The path from the detail's root picks the right one of the two nodes, and the tap goes
        // to the centre of its hit area instead of to a name.
        engine::Node* light = Node("Detail_Hangar")->FindChild("Right/BlackLight");
        TapAndStep(light->GetComponent<engine::HitArea>()->CanvasCentre());
        Seconds(1.05);
    }
};

TEST_F(Room9Test, EachDoorOpensOnTheFirstTapAndLeadsIntoItsOwnBayOnTheSecond) {
    struct Case {
        std::string door, side, bay;
        int number;
    };
    const Case cases[] = {{"DoorLeft", "Left", "Left", 2}, {"DoorCenter", "Center", "Center", 1}, {"DoorRight", "Right", "Right", 3}};
    StartIn(9);
    EXPECT_TRUE(UserData::GetFlag("FirstVisitR9"));
    EXPECT_TRUE(Active("DownButton"));
    // The doors run in one session with no restart between them, so nothing of one visit may
    // linger in the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.door);
        Tap(c.door);
        EXPECT_TRUE(UserData::GetFlag(c.side + "DoorOpen"));
        EXPECT_TRUE(Playing("autodoor"));
        EXPECT_EQ(DetailShown(), "") << "the first tap only opens the door";
        Seconds(1.05);
        // Each half shrinks to no width. Its z scale ends at 2, so the whole vector is compared.
        EXPECT_EQ(Node(c.side + "DoorLeft")->localScale, (engine::Vec3{0, 1, 2}));
        EXPECT_EQ(Node(c.side + "DoorRight")->localScale, (engine::Vec3{0, 1, 2}));

        TapAndSettle(c.door);
        EXPECT_EQ(DetailShown(), "Detail_Hangar");
        EXPECT_EQ(UserData::hangarNumber, c.number);
        for (const char* bay : {"Center", "Left", "Right"}) EXPECT_EQ(Active(bay), c.bay == bay) << bay;

        TapAndSettle("ButtonBatsu");
        EXPECT_EQ(DetailShown(), "");
        EXPECT_FALSE(UserData::GetFlag(c.side + "DoorOpen")) << "closed again at the return";
        EXPECT_EQ(Node(c.side + "DoorLeft")->localScale, (engine::Vec3{1, 1, 1}));
    }
    TapAndSettle("DownButton");
    EXPECT_EQ(UserData::nowRoomNumber, 8);
}

TEST_F(Room9Test, BlackLightWaitsInTheRightBayUntilThereIsRoomInTheBag) {
    StartIn(9);
    EXPECT_TRUE(Active("BlackLight"));
    FillBag();
    EnterBay("DoorRight");
    TapBayLight();
    EXPECT_TRUE(Active("Popup_ItemMax"));
    EXPECT_FALSE(UserData::GetFlag("GetItemBlackLight"));
    EXPECT_TRUE(Active("BlackLight"));

    gm()->HidePopup();
    // Item 16 is one of those in the full bag; losing it frees the slot that the light, item 17,
    // then takes.
    gm()->LostItem(16);
    TapBayLight();
    EXPECT_TRUE(InBag(17));
    EXPECT_EQ(TapText(), "ブラックライトを手に入れた");
    EXPECT_FALSE(Node("Detail_Hangar")->FindChild("Right/BlackLight")->activeInHierarchy());
    gm()->HidePopup();
    TapAndSettle("ButtonBatsu");
    EXPECT_FALSE(Active("BlackLight")) << "the room's window shows it gone too";
}

// The pod sits behind the beams; with the barrier down it needs room 2's
// capsule opened first, then it takes off into the ending.
TEST_F(Room9Test, PodAnswersThroughTheBarrierThenTheCapsuleThenEndsTheGame) {
    struct Case {
        std::vector<std::string> flags;
        std::string text;
    };
    const Case cases[] = {
        {{}, "赤外線がはられている"},
        {{"CapsuleQuestClear"}, "赤外線がはられている"},  // the barrier still takes the tap
        {{"UseItemStonePlate3"}, "なにか忘れてるような・・・"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        for (const auto& flag : c.flags) UserData::SetFlag(flag, true);
        Restart(9);
        EnterBay("DoorCenter");
        TapAndWait("EscapePod");
        EXPECT_EQ(TapText(), c.text);
        EXPECT_FALSE(UserData::GetFlag("GameClear"));
        // Flags are cleared between cases: CapsuleQuestClear left over from the second would,
        // together with UseItemStonePlate3, let the pod take off in the third.
        for (const auto& flag : c.flags) UserData::SetFlag(flag, false);
    }

    UserData::SetFlag("UseItemStonePlate3", true);
    UserData::SetFlag("CapsuleQuestClear", true);
    Restart(9);
    EXPECT_TRUE(Active("WhiteCat2"));
    EXPECT_FALSE(Active("Infrared"));
    EnterBay("DoorCenter");
    Tap("EscapePod");
    EXPECT_TRUE(UserData::GetFlag("GameClear"));
    // Polls for at most 120 steps, so a pod that never takes off fails the check below instead of
    // hanging the run.
    for (int i = 0; i < 120 && world().sceneName() != "MangaScene"; ++i) Steps(1);
    EXPECT_EQ(world().sceneName(), "MangaScene");
    Steps(3);
    EXPECT_TRUE(Active("Ending"));
    EXPECT_FALSE(Active("Opening"));
}

TEST_F(Room9Test, WornOutCatStandsUpOnceTheBarrierIsDown) {
    StartIn(9);
    EXPECT_FALSE(Active("WhiteCat2"));
    TapAndWait("WhiteCat1");
    EXPECT_EQ(TapText(), "も、もう駄目にゃ～");
    UserData::SetFlag("UseItemStonePlate3", true);
    // The cat is two nodes, one for each state of the barrier, and the restart swaps them.
    Restart(9);
    EXPECT_FALSE(Active("WhiteCat1"));
    TapAndWait("WhiteCat2");
    EXPECT_EQ(TapText(), "帰るにゃ～！");
}

}  // namespace
}  // namespace roomtest
