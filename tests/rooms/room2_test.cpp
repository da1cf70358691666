// Room 2, the laboratory: its scenery phases, its links, the tray, the shelf
// with the bed grid, and the capsule.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "tests/rooms/RoomFixture.h"

namespace roomtest {
namespace {

// The helpers leave four frames after each tap, so that a run of quick taps registers as separate
// ones.
class Room2Test : public RoomTest {
protected:
    // Brings Panel1, Panel2 and so on to the given values, one tap per step. Counting starts at 1,
    // so a panel gets its value minus one taps: {4, 2, 5, 6} means 3, 1, 4 and 5. The saved values
    // are not read, so each panel must stand at 1 beforehand.
    void EnterKana(const std::vector<int>& values) {
        for (size_t p = 0; p < values.size(); ++p)
            for (int v = 1; v < values[p]; ++v) {
                Tap("Panel" + std::to_string(p + 1));
                Steps(4);
            }
    }
    void TapCell(int n) {
        Tap("Button" + std::to_string(n));
        Steps(4);
    }
    std::string CellSprite(int n) const { return SpriteOf("Button" + std::to_string(n)); }
};

// Each row is one stage of the story. The button on the floor depends on its own flag: it outlasts
// the aliens in the fourth row, but goes in the third while AlienFront stays.
TEST_F(Room2Test, SceneryFollowsTheDiningRoomAndTheBedroom) {
    struct Case {
        std::vector<std::string> flags;
        std::vector<std::string> shown, hidden;
    };
    const Case cases[] = {
        {{},
         {"Boss", "Capsule2Before", "Iron"},
         {"AlienFront", "AlienBack", "InAlien", "Button", "Capsule2Boss1", "WhiteCat", "Capsule2After"}},
        {{"FirstVisitR7"}, {"AlienFront", "AlienBack", "InAlien", "Button", "Boss"}, {"Capsule2Boss1", "WhiteCat"}},
        {{"FirstVisitR7", "GetItemButton"}, {"AlienFront"}, {"Button"}},
        {{"FirstVisitR7", "UseItemHotMeatBun"},
         {"Capsule2Boss1", "WhiteCat", "Button"},
         {"AlienFront", "AlienBack", "InAlien", "Boss"}},
        {{"FirstVisitR7", "UseItemHotMeatBun", "UseItemLaserGun"}, {"Capsule2Boss1"}, {"WhiteCat", "AlienFront"}},
        {{"GetItemIron", "CapsuleQuestClear"}, {"Capsule2After"}, {"Iron", "Capsule2Before"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags.empty() ? "fresh" : c.flags.back());
        // A new save for each row keeps the flags of one stage from leaking into the next.
        FreshSave(c.flags);
        Restart(2);
        for (const auto& name : c.shown) EXPECT_TRUE(Active(name)) << name;
        for (const auto& name : c.hidden) EXPECT_FALSE(Active(name)) << name;
    }
}

// Both the open view and the text are compared in every row, with an empty string for nothing, so
// a thing that opens a view and also speaks fails.
TEST_F(Room2Test, EveryThingOfTheLabOpensItsViewOrSpeaks) {
    struct Case {
        std::string node;
        std::vector<std::string> flags;
        std::string detail, text;
    };
    const Case cases[] = {
        {"ItemMachine", {}, "Detail_ItemMachine", ""},
        {"Safe", {}, "Detail_Safe", ""},
        {"Iron", {}, "Detail_Tray", ""},
        {"Capsule2Quest", {}, "Detail_CapsuleQuest", ""},
        {"Capsule2Quest", {"CapsuleQuestClear"}, "", ""},  // an open capsule has nothing to enter
        {"Boss", {}, "", "手術台に固定されているようだ"},
        {"InAlien", {"FirstVisitR7"}, "", "宇宙人が集まっている。近寄るのはやめよう"},
        {"WhiteCat", {"UseItemHotMeatBun"}, "", "手遅れだったにゃ～"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        FreshSave(c.flags);
        Restart(2);
        Tap(c.node);
        UntilFadeEnds();
        LetViewStart();
        EXPECT_EQ(DetailShown(), c.detail);
        EXPECT_EQ(TapText(), c.text);
    }
}

// (Counted in this process's log: the events file is shared by every test.)
TEST_F(Room2Test, EveryStartOfTheRoomSendsItsEvent) {
    const auto count = [] {
        int n = 0;
        // The comparison adds 0 or 1, so a log line counts once.
        for (const std::string& line : engine::LogHistory()) n += line.find("\"event\":\"Room2\"") != std::string::npos;
        return n;
    };
    // Starts of the room logged by earlier tests in the same process would be counted too.
    engine::ClearLogHistory();
    StartIn(2);
    EXPECT_EQ(count(), 1);
    OpenDetail("Tray");
    EXPECT_EQ(count(), 1) << "a detail view is no start of the room";
    gm()->HideDetail();  // the room is built again
    UntilFadeEnds();
    LetViewStart();
    EXPECT_EQ(count(), 2);
}

// An empty detail means the thing lies in the room itself.
TEST_F(Room2Test, FullBagKeepsEveryThingOfTheLabInItsPlace) {
    struct Case {
        std::string detail, node, flag;
        std::vector<std::string> before;
    };
    const Case cases[] = {
        {"", "Button", "GetItemButton", {"FirstVisitR7"}},
        {"Tray", "Detail/Iron", "GetItemIron", {}},
        {"Safe", "LaserGun", "GetItemLaserGun", {"BedQuestClear"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        FreshSave(c.before);
        Restart(2);
        // The bag is filled only after the new save is in place.
        FillBag();
        if (!c.detail.empty()) OpenDetail(c.detail);
        TapAndWait(c.node);
        EXPECT_EQ(ViewUnder("Popup"), "Popup_ItemMax");
        EXPECT_FALSE(UserData::GetFlag(c.flag));
        EXPECT_TRUE(Active(c.node));
    }
}

// The three things are collected in one run on one save, so the bag fills up as the rows go on.
TEST_F(Room2Test, ItemsOfTheLabGoIntoTheBag) {
    struct Case {
        std::string detail, node;
        int item;
        std::string text;
    };
    const Case cases[] = {
        {"", "Button", 20, "ボタンを手に入れた"},
        {"Tray", "Detail/Iron", 4, "鉄を手に入れた"},
        {"Safe", "LaserGun", 9, "レーザーガンを手に入れた"},
    };
    // The first flag brings the button into the room, the second opens the way to the laser gun.
    for (const char* flag : {"FirstVisitR7", "BedQuestClear"}) UserData::SetFlag(flag, true);
    StartIn(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        if (!c.detail.empty()) OpenDetail(c.detail);
        TapAndWait(c.node);
        EXPECT_TRUE(InBag(c.item));
        EXPECT_EQ(TapText(), c.text);
        EXPECT_FALSE(Active(c.node));
        gm()->HidePopup();
        // The next row starts from the room, and so does the check for the room's iron at the end.
        if (!c.detail.empty()) TapAndSettle("ButtonBatsu");
    }
    EXPECT_FALSE(Active("Room/Iron")) << "the room's way to the tray is gone with the iron";
}

TEST_F(Room2Test, LaserGunWaitsBehindTheGlassUntilTheGridIsSolved) {
    StartIn(2);
    OpenDetail("Safe");
    TapAndWait("Glass");
    EXPECT_EQ(TapText(), "レーザーガンが保管されている");
    EXPECT_FALSE(InBag(9));
    EXPECT_TRUE(Active("Quest1"));
    EXPECT_FALSE(Active("Quest2"));

    TapAndSettle("Quest1");
    EXPECT_EQ(DetailShown(), "Detail_BedQuest");
    // The flag stands in for solving the grid, which has a test of its own. It is set while the
    // grid is open, so the shelf has to pick it up on the way back.
    UserData::SetFlag("BedQuestClear", true);
    TapAndSettle("ButtonBatsu");
    EXPECT_EQ(DetailShown(), "Detail_Safe") << "the grid returns to the shelf";
    EXPECT_FALSE(Active("Glass"));
    EXPECT_FALSE(Active("Quest1"));
    EXPECT_TRUE(Active("Quest2"));
    Tap("Quest2");  // where the puzzle was: nothing opens any more
    UntilFadeEnds();
    EXPECT_EQ(DetailShown(), "Detail_Safe");
}

// The solution is green at 1, 3, 5, 8 and 9 and red elsewhere. There is no button to confirm it.
TEST_F(Room2Test, BedGridOpensOnTheVeryTapThatMatchesAndIsFrozenAfter) {
    StartIn(2);
    OpenDetail("BedQuest");
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(CellSprite(n), "DetailBedQuest_ButtonRed") << n;

    // A cell flips both ways and is saved at once; a mismatch says nothing.
    TapCell(2);
    EXPECT_EQ(CellSprite(2), "DetailBedQuest_ButtonGreen");
    EXPECT_TRUE(UserData::GetBedQuestAnswer(2));
    TapCell(2);
    EXPECT_FALSE(UserData::GetBedQuestAnswer(2));
    // Cell 2 is red again after its two taps, so these four leave the grid one cell short of the
    // solution.
    for (int n : {1, 3, 5, 8}) TapCell(n);
    EXPECT_FALSE(UserData::GetFlag("BedQuestClear"));
    EXPECT_EQ(TapText(), "");

    // The positions survive a restart.
    Restart(2);
    OpenDetail("BedQuest");
    EXPECT_EQ(CellSprite(8), "DetailBedQuest_ButtonGreen");
    EXPECT_EQ(CellSprite(9), "DetailBedQuest_ButtonRed");

    // Four of the five green cells come from before the restart, so this one tap solves the grid
    // only if the saved cells count.
    TapCell(9);
    EXPECT_TRUE(UserData::GetFlag("BedQuestClear"));
    EXPECT_EQ(TapText(), "ガラス扉が開いたにゃ～");
    EXPECT_TRUE(Playing("answer"));
    EXPECT_EQ(DetailShown(), "Detail_BedQuest") << "the solved grid stays in view";

    // Cell 4 is red in the solution, so a flip would show as true. The tap closes the grid instead
    // and leads to the shelf.
    Tap("Button4");
    UntilFadeEnds();
    LetViewStart();
    EXPECT_FALSE(UserData::GetBedQuestAnswer(4)) << "a solved cell no longer flips";
    EXPECT_EQ(DetailShown(), "Detail_Safe");
    EXPECT_FALSE(Active("Glass"));
}

TEST_F(Room2Test, WrongKanaResetAllFourPanelsAndChikyuOpensTheCapsule) {
    StartIn(2);
    OpenDetail("CapsuleQuest");
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(SpriteOf("Panel" + std::to_string(n)), "KanaPanel1");
    // Only the last panel is wrong, 6 instead of 7, yet all four must go back to 1.
    EnterKana({4, 2, 5, 6});
    Tap("ButtonOK");
    EXPECT_EQ(TapText(), "ハズレにゃ");
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(UserData::GetCapsuleQuestAnswer(n), 1);
        EXPECT_EQ(SpriteOf("Panel" + std::to_string(n)), "KanaPanel1");
    }

    Seconds(1.05);
    // Entering the values anew works only because the failed try put every panel back to 1.
    EnterKana({4, 2, 5, 7});
    TapAndWait("ButtonOK");
    EXPECT_EQ(TapText(), "正解にゃ");
    EXPECT_TRUE(UserData::GetFlag("CapsuleQuestClear"));
    EXPECT_EQ(DetailShown(), "Detail_CapsuleQuest");
    // Once solved, the same button closes the view instead of judging the panels again.
    TapAndSettle("ButtonOK");
    EXPECT_EQ(DetailShown(), "");
    EXPECT_TRUE(Active("Capsule2After"));
    EXPECT_FALSE(Active("Capsule2Before"));
}

}  // namespace
}  // namespace roomtest
