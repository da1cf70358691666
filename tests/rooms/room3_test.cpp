// Room 3, the entrance hall: its links, the monitor stand, the kana lock, the
// two objects and the showcase.
#include <gtest/gtest.h>

#include "tests/rooms/RoomFixture.h"

namespace roomtest {
namespace {

// Plays room 3 through simulated taps and reads the outcome from the UserData flags, the bag, the
// active nodes, the sprites and the tap text. A test starts the room, opens a close-up and taps
// nodes by name; two tests walk a table of cases, and the link test begins a new process for each
// of its rows. EnterKana turns the lock's panels by tapping them, and SavedKana reads back what
// those taps stored, so the saved answer and the picture on a panel can be checked separately.
class Room3Test : public RoomTest {
protected:
    // Answers are numbered from 1, so element 0 of the result belongs to Panel1.
    std::vector<int> SavedKana() const {
        std::vector<int> v;
        for (int n = 1; n <= 5; ++n) v.push_back(UserData::GetExperimentQuestAnswer(n));
        return v;
    }
    // Works by counting taps up from 1, so the panels must still stand at 1 when it is called; on
    // turned panels the taps would add to their position. {8, 6, 2, 5, 6} gives 7, 5, 1, 4 and 5
    // taps on Panel1 to Panel5.
    void EnterKana(const std::vector<int>& values) {
        for (size_t p = 0; p < values.size(); ++p)
            for (int v = 1; v < values[p]; ++v) {
                Tap("Panel" + std::to_string(p + 1));
                Steps(4);
            }
    }
};

TEST_F(Room3Test, EveryLinkOfTheHallLeadsWhereItShould) {
    struct Case {
        std::string node;
        std::vector<std::string> flags;
        int room;            // the room it leads to, or 0
        std::string detail;  // the detail it opens, or ""
    };
    // DoorLeft stands here twice: without ExperimentQuestClear it opens the kana lock, with the
    // flag the same node leads to room 2.
    const Case cases[] = {
        {"WarpAreaRight", {}, 1, ""},
        {"DoorRight", {}, 4, ""},
        {"DoorLeft", {}, 0, "Detail_ExperimentQuest"},
        {"DoorLeft", {"ExperimentQuestClear"}, 2, ""},
        {"WarpAreaLeft2", {"UseItemStonePlate1"}, 7, ""},
        {"ControlPanel", {}, 0, "Detail_ControlPanelR3"},
        {"ObjectLeft", {}, 0, "Detail_ObjectLeft"},
        {"ObjectRight", {}, 0, "Detail_ObjectRight"},
        {"Showcase", {}, 0, "Detail_Showcase"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node + (c.flags.empty() ? "" : " with " + c.flags[0]));
        // A restarted process needs its fade layer, sound and language set up again before the
        // room starts. The row's flags also go in before StartIn, so that the room is built with
        // them.
        RestartProcess();
        MakeFadeLayer();
        Sound::Initialize();
        Initializer::language = "Japanese";
        for (const auto& flag : c.flags) UserData::SetFlag(flag, true);
        StartIn(3);
        Tap(c.node);
        UntilFadeEnds();
        LetViewStart();
        // A row with room 0 opens a detail only, and the player must still be in room 3.
        EXPECT_EQ(UserData::nowRoomNumber, c.room ? c.room : 3);
        EXPECT_EQ(DetailShown(), c.detail);
        // Switched off again so that the next row's link is tested with that row's flags alone.
        for (const auto& flag : c.flags) UserData::SetFlag(flag, false);
    }
}

TEST_F(Room3Test, DeadWarpSaysItHasNoPowerAndTheCatSpeaks) {
    StartIn(3);
    TapAndWait("WarpAreaLeft1");
    EXPECT_EQ(TapText(), "電源が入っていないようだ");
    EXPECT_EQ(UserData::nowRoomNumber, 3);
    TapAndWait("WhiteCat");
    EXPECT_EQ(TapText(), "ここはどこにゃ～");
}

TEST_F(Room3Test, HallPicturesFollowTheFlagsOfThisAndOtherRooms) {
    struct Case {
        std::string flag, hidden, shown;
    };
    // The cat has no second picture: once FirstVisitR7 is set it is gone from the hall, hence the
    // empty name.
    const Case cases[] = {
        {"GetItemAntenna", "ObjectRight1", "ObjectRight2"},
        {"GetItemStonePlate", "Showcase1", "Showcase2"},
        {"UseItemStonePlate1", "WarpAreaLeft1", "WarpAreaLeft2"},
        {"FirstVisitR7", "WhiteCat", ""},
    };
    StartIn(3);
    for (const Case& c : cases) {
        EXPECT_TRUE(Active(c.hidden)) << c.hidden << " before " << c.flag;
        if (!c.shown.empty()) {
            EXPECT_FALSE(Active(c.shown)) << c.shown << " before " << c.flag;
        }
    }
    // The four pairs share no node, so one restart with all four flags set is enough to check them
    // together.
    for (const Case& c : cases) UserData::SetFlag(c.flag, true);
    Restart(3);
    for (const Case& c : cases) {
        EXPECT_FALSE(Active(c.hidden)) << c.hidden << " after " << c.flag;
        if (!c.shown.empty()) {
            EXPECT_TRUE(Active(c.shown)) << c.shown << " after " << c.flag;
        }
    }
}

TEST_F(Room3Test, LidMustBeSlidAsideAtEveryVisitBeforeTheBlueprintCanBeTaken) {
    StartIn(3);
    OpenDetail("ControlPanelR3");
    // Kept from before the first tap, as the reference for the check after the close-up is
    // reopened.
    const engine::Vec3 closed = Node("Door")->localPosition;
    TapAndWait("KeyPanel");  // the lid lies over it: the tap slides the lid
    EXPECT_FALSE(UserData::GetFlag("GetItemKeyPanel"));
    EXPECT_EQ(Node("Door")->localPosition, (engine::Vec3{12, 75, -6}));

    // The lid's position belongs to the open view, not to the save: closing and reopening puts it
    // back, and it has to be slid aside again.
    gm()->HideDetail();
    UntilFadeEnds();
    OpenDetail("ControlPanelR3");
    EXPECT_EQ(Node("Door")->localPosition, closed) << "the lid stayed open";
    TapAndWait("Door");
    TapAndWait("KeyPanel");
    EXPECT_TRUE(UserData::GetFlag("GetItemKeyPanel"));
    EXPECT_TRUE(InBag(3));
    EXPECT_EQ(TapText(), "カギの設計図を手に入れた");
    EXPECT_FALSE(Active("KeyPanel"));

    gm()->HidePopup();
    TapAndSettle("Monitor");
    EXPECT_EQ(DetailShown(), "Detail_MonitorR3");
    // Both views have a node called Monitor. In the control panel it opened the close-up; inside
    // the close-up it only gives a text.
    TapAndWait("Monitor");
    EXPECT_EQ(TapText(), "宇宙語かな？");
    TapAndSettle("ButtonBatsu");
    // Closing the monitor leads straight back to the room and not to the control panel it was
    // opened from.
    EXPECT_EQ(DetailShown(), "");
    EXPECT_EQ(RoomShown(), 3);
}

TEST_F(Room3Test, WrongKanaAreRefusedAndEveryPanelGoesBackToTheFirst) {
    StartIn(3);
    OpenDetail("ExperimentQuest");
    EXPECT_EQ(SpriteOf("Panel1"), "KanaPanel1");
    // Differs from the accepted word 8, 6, 2, 5, 7 in the last panel only, so one wrong panel is
    // enough for a refusal.
    EnterKana({8, 6, 2, 5, 6});
    EXPECT_EQ(SpriteOf("Panel1"), "KanaPanel8");
    Tap("ButtonOK");
    EXPECT_EQ(TapText(), "ハズレにゃ");
    // The refusal must reset the stored answers as well as the pictures; if only one of them went
    // back, panel and save would disagree.
    EXPECT_EQ(SavedKana(), (std::vector<int>{1, 1, 1, 1, 1}));
    EXPECT_EQ(SpriteOf("Panel5"), "KanaPanel1");
    EXPECT_FALSE(UserData::GetFlag("ExperimentQuestClear"));
}

TEST_F(Room3Test, NikukyuOpensTheDoorAndOkThenWalksIntoTheLaboratory) {
    StartIn(3);
    OpenDetail("ExperimentQuest");
    EnterKana({8, 6, 2, 5, 7});
    TapAndWait("ButtonOK");
    EXPECT_EQ(TapText(), "正解にゃ");
    EXPECT_TRUE(UserData::GetFlag("ExperimentQuestClear"));
    EXPECT_EQ(DetailShown(), "Detail_ExperimentQuest") << "the lock stays open until OK";

    // Solved panels no longer turn.
    Tap("Panel1");
    Steps(4);
    // One more step would have moved the stored answer off 8.
    EXPECT_EQ(UserData::GetExperimentQuestAnswer(1), 8);

    // The first OK judged the word; this second one, with the lock solved, leaves the close-up for
    // room 2.
    Tap("ButtonOK");
    UntilFadeEnds();
    LetViewStart();
    EXPECT_EQ(UserData::nowRoomNumber, 2);
    EXPECT_EQ(DetailShown(), "");
    EXPECT_FALSE(UserData::isDetail);
}

TEST_F(Room3Test, AntennaComesOffTheRoundObject) {
    StartIn(3);
    OpenDetail("ObjectLeft");  // the crystal carries nothing
    TapAndWait("Base");
    EXPECT_EQ(TapText(), "この物体はなんだろう？");
    TapAndSettle("ButtonBatsu");
    OpenDetail("ObjectRight");
    TapAndWait("Base");
    EXPECT_EQ(TapText(), "この物体はなんだろう？");
    TapAndWait("Antenna");
    EXPECT_TRUE(UserData::GetFlag("GetItemAntenna"));
    EXPECT_TRUE(InBag(2));
    EXPECT_FALSE(Active("Antenna"));
}

TEST_F(Room3Test, ShowcaseOpensOnlyWithTheKeyAndGivesTheStonePlateFromAbove) {
    StartIn(3);
    OpenDetail("Showcase");
    EXPECT_FALSE(Active("CaseOpen"));
    // Item 3 is the blueprint from the control panel, a wrong item for this lock; the key is item
    // 5.
    Select(3);
    TapAndWait("CaseKey");
    EXPECT_EQ(TapText(), "カギがかかっているようだ");
    EXPECT_EQ(UserData::selectedItem, 3) << "the selection is kept";
    EXPECT_FALSE(UserData::GetFlag("UseItemShowcaseKey"));

    Select(5);
    Tap("CaseKey");
    EXPECT_TRUE(UserData::GetFlag("UseItemShowcaseKey"));
    EXPECT_TRUE(Playing("key_open"));
    EXPECT_FALSE(InBag(5)) << "the key is used up";
    EXPECT_FALSE(Active("CaseClose"));
    EXPECT_TRUE(Active("CaseOpen"));
    Seconds(0.4);  // the case's lid just appeared

    TapAndSettle("CaseOpen");
    ASSERT_EQ(DetailShown(), "Detail_ShowcaseTop");
    TapAndWait("OtherTreasure");
    EXPECT_EQ(TapText(), "宝物だろうか？取るのはやめておこう");
    TapAndWait("StonePlate");
    EXPECT_TRUE(InBag(6));
    EXPECT_EQ(TapText(), "石版を手に入れた");
    EXPECT_FALSE(Active("StonePlate"));

    gm()->HidePopup();
    TapAndSettle("ButtonBatsu");
    // The room's own picture has to follow the taken plate too, as it did for the flag
    // GetItemStonePlate.
    EXPECT_TRUE(Active("Showcase2"));
    OpenDetail("Showcase");
    EXPECT_FALSE(Active("StonePlate"));
    EXPECT_TRUE(Active("CaseOpen"));
}

TEST_F(Room3Test, FullBagKeepsEveryThingOfTheHallInItsPlace) {
    // The flags in "before" are those without which the node could not be reached; the showcase
    // has to be unlocked first.
    struct Case {
        std::string detail, node, flag;
        std::vector<std::string> before;
    };
    const Case cases[] = {
        {"ControlPanelR3", "KeyPanel", "GetItemKeyPanel", {}},
        {"ObjectRight", "Antenna", "GetItemAntenna", {}},
        {"ShowcaseTop", "StonePlate", "GetItemStonePlate", {"UseItemShowcaseKey"}},
    };
    StartIn(3);
    FillBag();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        for (const auto& flag : c.before) UserData::SetFlag(flag, true);
        OpenDetail(c.detail);
        // The closed lid would take the tap meant for the blueprint.
        if (c.node == "KeyPanel") TapAndWait("Door");
        TapAndWait(c.node);
        EXPECT_EQ(ViewUnder("Popup"), "Popup_ItemMax");
        EXPECT_FALSE(UserData::GetFlag(c.flag));
        EXPECT_TRUE(Active(c.node));
        gm()->HidePopup();
    }
}

}  // namespace
}  // namespace roomtest
