// Room 4, the power room: the door and its circle, the monitor, the main
// engine, the screws and the lever, and the three sub-engines.
#include <gtest/gtest.h>

#include "tests/rooms/RoomFixture.h"

namespace roomtest {
namespace {

// Plays the power room by tapping nodes and then checks the saved flags, the bag, the text shown
// and which pictures are active. Tests reach a state in one of two ways: by playing up to it, or
// by writing flags to UserData before StartIn or Restart, since the room reads them as it starts.
// The circle puzzle feeds most of the rest: solving it opens the door and is the usual way to the
// socket where the lever goes. The helpers step the letter panels by relative taps, so their
// result depends on where each panel already stands.
class Room4Test : public RoomTest {
protected:
    // Reads the letters from the save in panel order, so a test can check stored values apart from
    // the sprites drawn for them.
    std::vector<int> SavedLetters() const {
        std::vector<int> v;
        for (int n = 1; n <= 3; ++n) v.push_back(UserData::GetMisteryCircleQuestAnswer(n));
        return v;
    }
    // Taps are relative: each moves the panel one letter on. The four steps after a tap are the
    // same spacing that room 1 uses to get past its buttons' three-frame lock.
    void StepPanel(int panel, int taps) {
        for (int t = 0; t < taps; ++t) {
            Tap("Panel" + std::to_string(panel));
            Steps(4);
        }
    }
    // Precondition: the panels stand at 1, because n - 1 taps are sent whatever is stored. From 1,
    // 1, 1 the call (8, 3, 6) sends 7, 2 and 5 taps; a panel that starts elsewhere ends up shifted
    // by the difference.
    void EnterLetters(int a, int b, int c) { StepPanel(1, a - 1), StepPanel(2, b - 1), StepPanel(3, c - 1); }
    // The node must exist and carry a Graphic, as both pointers are dereferenced directly.
    float AlphaOf(const std::string& name) const { return Node(name)->GetComponent<engine::Graphic>()->color.a; }
};

TEST_F(Room4Test, DoorStaysLockedUntilTheCircleIsSolvedThenLeadsToRoomFive) {
    StartIn(4);
    TapAndWait("Door");
    EXPECT_EQ(TapText(), "ロックがかかっているようで開かない");
    EXPECT_EQ(RoomShown(), 4);
    EXPECT_NE(Node("DoorLeft")->localScale.x, 0);

    // The flag is written behind the running room's back, so the restart below is what makes the
    // room draw the open door.
    UserData::SetFlag("MisteryCircleQuestClear", true);
    Restart(4);
    EXPECT_EQ(Node("DoorLeft")->localScale, (engine::Vec3{0, 0, 1}));
    EXPECT_EQ(Node("DoorRight")->localScale, (engine::Vec3{0, 0, 1}));
    EXPECT_TRUE(UserData::GetFlag("ButtonDelete")) << "set at the room start after the solution";
    // A plain tap, then the fade and the new view's start are waited for separately, since the
    // room number is checked after the change of room.
    Tap("Door");
    UntilFadeEnds();
    LetViewStart();
    EXPECT_EQ(UserData::nowRoomNumber, 5);
}

TEST_F(Room4Test, RoomPicturesFollowTheFlags) {
    struct Case {
        std::vector<std::string> flags;
        std::vector<std::string> shown, hidden;
    };
    // The cases also fix which flag wins. OnClickQuestPanel alone is enough for LeverHole1, even
    // with the circle unsolved, and each later lever flag replaces the hole picture before it.
    const Case cases[] = {
        {{}, {"ControlPanel1", "SubEngineLeft1", "SubEngineRight1", "SubEngineCenter1", "QuestPanel"},
         {"ControlPanel2", "SubEngineLeft2", "SubEngineRight2", "SubEngineCenter2", "LeverHole1", "LeverHole2", "LeverHole3"}},
        {{"UseItemAntenna"}, {"ControlPanel2"}, {"ControlPanel1"}},
        {{"UseItemStonePlate1", "UseItemStonePlate2", "UseItemStonePlate3"},
         {"SubEngineLeft2", "SubEngineRight2", "SubEngineCenter2"},
         {"SubEngineLeft1", "SubEngineRight1", "SubEngineCenter1"}},
        {{}, {"MainEngine1"}, {"MainEngine2", "MainEngine3", "MainEngine4", "QuestPanelUFO", "QuestPanelOpen"}},
        {{"UseItemDriverMinus"}, {"MainEngine2"}, {"MainEngine1", "MainEngine3", "MainEngine4"}},
        {{"MisteryCircleQuestClear"}, {"QuestPanelUFO"}, {"QuestPanel", "QuestPanelOpen"}},
        {{"MisteryCircleQuestClear", "UseItemDriverPlus"}, {"QuestPanelOpen"}, {"QuestPanel", "QuestPanelUFO"}},
        {{"MisteryCircleQuestClear", "UseItemDriverPlus", "OnClickQuestPanel"}, {"LeverHole1"},
         {"QuestPanel", "QuestPanelUFO", "QuestPanelOpen"}},
        {{"OnClickQuestPanel"}, {"LeverHole1"}, {"QuestPanel", "LeverHole2", "LeverHole3"}},
        {{"OnClickQuestPanel", "UseItemLever"}, {"LeverHole2"}, {"LeverHole1", "LeverHole3"}},
        {{"OnClickQuestPanel", "UseItemLever", "OnClickLever"}, {"LeverHole3"}, {"LeverHole1", "LeverHole2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags.empty() ? "fresh" : c.flags.back());
        // Each case begins from a save holding just its own flags; without this, flags from
        // earlier rows would pile up and hide a wrong picture.
        FreshSave(c.flags);
        Restart(4);
        for (const auto& name : c.shown) EXPECT_TRUE(Active(name)) << name;
        for (const auto& name : c.hidden) EXPECT_FALSE(Active(name)) << name;
    }
}

TEST_F(Room4Test, AntennaTurnsTheNoiseIntoThePictureThatOpensTheCloseUp) {
    StartIn(4);
    OpenDetail("ControlPanelR4");
    TapAndWait("Monitor1");
    EXPECT_EQ(TapText(), "電波が悪いようだ");

    Select(7);  // any other item: no word at all
    // Clears the noise message from the first tap, so that the empty text below speaks for this
    // tap alone.
    gm()->HideTapText();
    TapAndWait("MonitorHole");
    EXPECT_EQ(TapText(), "");
    EXPECT_FALSE(UserData::GetFlag("UseItemAntenna"));

    Select(2);
    // Not TapAndWait: the checks that follow look at the middle of the change, when the noise and
    // the picture are both active.
    Tap("MonitorHole");
    EXPECT_TRUE(UserData::GetFlag("UseItemAntenna"));
    EXPECT_TRUE(UserData::GetFlag("MonitorChange"));
    EXPECT_TRUE(Playing("mono_in"));
    EXPECT_FALSE(InBag(2));
    EXPECT_TRUE(Active("MonitorAntenna"));
    EXPECT_TRUE(Active("Monitor2"));
    EXPECT_TRUE(Active("Monitor1")) << "the noise fades out first";
    Seconds(1.3);
    EXPECT_FALSE(Active("Monitor1"));

    TapAndSettle("Monitor2");
    EXPECT_EQ(DetailShown(), "Detail_MonitorR4");
    TapAndWait("Monitor");
    EXPECT_EQ(TapText(), "どういう意味だろう");

    // Reopened, the panel shows the picture at once.
    TapAndSettle("ButtonBatsu");
    OpenDetail("ControlPanelR4");
    EXPECT_FALSE(Active("Monitor1"));
    EXPECT_TRUE(Active("Monitor2"));
}

// The engine's screws are slotted, the circle's cross-head: each answers the
// wrong blade, and anything but the screwdriver, with its own text.
TEST_F(Room4Test, EachScrewTakesOnlyItsBladeOfTheScrewdriver) {
    struct Case {
        std::string detail, screw, flag;
        // 0 stands for nothing selected.
        int item;
        // Copied to the DeriverMinus flag before each tap; true is the slotted blade, false the
        // cross-head.
        bool minusBlade;
        std::string text;  // "" when the screws come out
    };
    // Order matters, because the rows share one game. In each close-up the row that succeeds comes
    // last: once its flag is set, a later refusal row for the same screws would find the flag
    // already true.
    const Case cases[] = {
        {"MainEngine", "Lever1", "UseItemDriverMinus", 0, false, "ネジで止められている"},
        {"MainEngine", "Lever1", "UseItemDriverMinus", 7, true, "ネジで止められている"},
        {"MainEngine", "Lever1", "UseItemDriverMinus", 14, false, "刃先の形が違うようだ"},
        {"MainEngine", "Lever1", "UseItemDriverMinus", 14, true, ""},
        {"MisteryCircleQuest", "ScrewTop", "UseItemDriverPlus", 0, false, "ネジで止められている"},
        {"MisteryCircleQuest", "ScrewBottom", "UseItemDriverPlus", 14, true, "刃先の形が違うようだ"},
        {"MisteryCircleQuest", "ScrewBottom", "UseItemDriverPlus", 14, false, ""},
    };
    StartIn(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screw + " with item " + std::to_string(c.item) + (c.minusBlade ? " minus" : " plus"));
        UserData::SetFlag("DeriverMinus", c.minusBlade);
        OpenDetail(c.detail);
        // Select also leaves the item in the bag, which the later check on 14 relies on. With no
        // item to pick, the selection is cleared directly instead.
        if (c.item) Select(c.item);
        else UserData::selectedItem = 0;
        Tap(c.screw);
        EXPECT_EQ(TapText(), c.text);
        // One comparison covers both outcomes: an empty text must go with a set flag, a refusal
        // text with an unset one.
        EXPECT_EQ(UserData::GetFlag(c.flag), c.text.empty());
        if (c.text.empty()) {
            EXPECT_TRUE(Playing("driver"));
            EXPECT_TRUE(InBag(14)) << "the screwdriver stays in the bag";
            EXPECT_EQ(UserData::selectedItem, 0);
        } else if (c.item) {
            EXPECT_EQ(UserData::selectedItem, c.item) << "a refusal keeps the selection";
        }
        // Otherwise a refusal could still be on screen when the next row expects an empty text.
        gm()->HideTapText();
    }
}

// The room redraws as its close-up closes: the solved circle reads UFO on the wall.
TEST_F(Room4Test, TheWallCircleShowsTheWordOnceTheCloseUpIsSolved) {
    // Stores 8, 3, 6 in panels 1, 2, 3 before the room starts, so the close-up opens with the word
    // already in place and needs just the OK tap.
    for (int32_t p = 1; const int32_t value : {8, 3, 6}) UserData::SetMisteryCircleQuestAnswer(p++, value);
    StartIn(4);
    OpenDetail("MisteryCircleQuest");
    TapAndWait("ButtonOK");
    ASSERT_TRUE(UserData::GetFlag("MisteryCircleQuestClear"));
    TapAndWait("ButtonBatsu");
    EXPECT_TRUE(Active("QuestPanelUFO"));
    EXPECT_FALSE(Active("QuestPanel"));
}

// Each step taken in the close-up shows on the reactor in the room: screws
// out, cover off on the lever, the lever taken; one picture at a time.
TEST_F(Room4Test, TheReactorInTheRoomFollowsEveryStepOfItsCloseUp) {
    UserData::SetFlag("DeriverMinus", true);
    StartIn(4);
    // Selected once, for the screws in the first step; lifting the cover and taking the lever need
    // no item.
    Select(14);
    const std::pair<const char*, const char*> steps[] = {
        {"Lever1", "MainEngine2"}, {"Lever2", "MainEngine3"}, {"Lever3", "MainEngine4"}};
    for (const auto& [tap, shown] : steps) {
        SCOPED_TRACE(tap);
        OpenDetail("MainEngine");
        TapAndWait(tap);
        if (ViewUnder("Popup") == "Popup_GetItem") TapAndWait("ButtonClose");  // the lever's popup
        TapAndSettle("ButtonBatsu");
        // Stops the test here if the close-up is still open, since the room's pictures are checked
        // next.
        ASSERT_EQ(DetailShown(), "");
        for (const char* picture : {"MainEngine1", "MainEngine2", "MainEngine3", "MainEngine4"})
            EXPECT_EQ(Active(picture), std::string(picture) == shown) << picture;
    }
    EXPECT_TRUE(InBag(15));
}

TEST_F(Room4Test, EngineCoverComesOffStepByStepAndGivesTheLever) {
    UserData::SetFlag("UseItemDriverMinus", true);
    StartIn(4);
    OpenDetail("MainEngine");
    EXPECT_FALSE(Active("Lever1"));
    EXPECT_TRUE(Active("Lever2"));
    TapAndWait("Lever2");
    EXPECT_TRUE(UserData::GetFlag("OnClickMainEnginePlate"));
    EXPECT_TRUE(Active("Lever3"));

    // The bag is filled only now, so the refusal concerns the lever itself: the popup appears, the
    // flag stays unset and the lever remains to be taken.
    FillBag();
    TapAndWait("Lever3");
    EXPECT_EQ(ViewUnder("Popup"), "Popup_ItemMax");
    EXPECT_FALSE(UserData::GetFlag("GetItemLever"));
    EXPECT_TRUE(Active("Lever3"));
    gm()->HidePopup();

    // Frees one place; the same tap that was refused now succeeds.
    gm()->LostItem(10);
    TapAndWait("Lever3");
    EXPECT_TRUE(UserData::GetFlag("GetItemLever"));
    EXPECT_TRUE(InBag(15));
    EXPECT_EQ(TapText(), "レバーを手に入れた");
    EXPECT_TRUE(Active("Lever4"));
    EXPECT_FALSE(Active("Lever3"));
}

TEST_F(Room4Test, CircleLettersCycleThroughEightAndAWrongWordResetsAllThree) {
    StartIn(4);
    OpenDetail("MisteryCircleQuest");
    EXPECT_EQ(SavedLetters(), (std::vector<int>{1, 1, 1})) << "never-stored panels are stored as 1";
    EXPECT_EQ(SpriteOf("Panel2"), "DetailMisteryCircleQuest_Panel1");
    // Seven taps from 1 reach 8, the last letter; the next one wraps round.
    StepPanel(1, 7);
    EXPECT_EQ(SpriteOf("Panel1"), "DetailMisteryCircleQuest_Panel8");
    StepPanel(1, 1);
    EXPECT_EQ(UserData::GetMisteryCircleQuestAnswer(1), 1) << "8 steps back to 1";

    // The panels survive closing the view.
    StepPanel(2, 2);
    TapAndSettle("ButtonBatsu");
    OpenDetail("MisteryCircleQuest");
    EXPECT_EQ(SpriteOf("Panel2"), "DetailMisteryCircleQuest_Panel3");

    // The taps add to what is stored: panel 1 goes from 1 to 8, panel 2 gets four taps from 3 and
    // reaches 7, panel 3 goes from 1 to 6. The word entered is 8, 7, 6, which is not the solution
    // 8, 3, 6.
    EnterLetters(8, 5, 6);  // panel 2 already stands at 3: 3 + 2 = 5
    Tap("ButtonOK");
    EXPECT_EQ(TapText(), "ハズレにゃ");
    EXPECT_EQ(SavedLetters(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(SpriteOf("Panel1"), "DetailMisteryCircleQuest_Panel1");
    EXPECT_FALSE(UserData::GetFlag("MisteryCircleQuestClear"));
}

TEST_F(Room4Test, UfoSolvesTheCircleFreezesThePanelsAndOkThenCloses) {
    StartIn(4);
    OpenDetail("MisteryCircleQuest");
    EnterLetters(8, 3, 6);
    TapAndWait("ButtonOK");
    EXPECT_EQ(TapText(), "正解にゃ");
    EXPECT_TRUE(UserData::GetFlag("MisteryCircleQuestClear"));
    EXPECT_EQ(DetailShown(), "Detail_MisteryCircleQuest");

    // Silences the sounds of the entry, so a "pyoko" heard afterwards could come only from the
    // frozen panel.
    Sound::StopAllSE();
    StepPanel(3, 1);
    EXPECT_EQ(UserData::GetMisteryCircleQuestAnswer(3), 6);
    EXPECT_FALSE(Playing("pyoko"));

    // The same button has a second role: after the solution it closes the close-up instead of
    // judging the letters.
    TapAndSettle("ButtonOK");
    EXPECT_EQ(DetailShown(), "");
    EXPECT_EQ(RoomShown(), 4);
    OpenDetail("MisteryCircleQuest");
    EXPECT_FALSE(Active("ButtonOK")) << "gone once the room has started again";
}

TEST_F(Room4Test, PanelLiftsOffOntoTheSocketAndTheLeverTogglesGravity) {
    // Builds the state left by a solved circle and a room start after it, where the door test sees
    // ButtonDelete set.
    for (const char* flag : {"MisteryCircleQuestClear", "ButtonDelete"}) UserData::SetFlag(flag, true);
    StartIn(4);
    OpenDetail("MisteryCircleQuest");
    EXPECT_FALSE(Active("QuestBaseCollider"));
    // DeriverMinus is unset in this save, so the screwdriver has the cross-head blade these screws
    // need.
    Select(14);
    // One tap on either screw removes both, and only then can the panel be lifted.
    TapAndWait("ScrewTop");
    EXPECT_FALSE(Active("ScrewTop"));
    EXPECT_FALSE(Active("ScrewBottom"));
    TapAndWait("QuestBaseCollider");
    EXPECT_TRUE(UserData::GetFlag("OnClickQuestPanel"));
    EXPECT_FALSE(Active("Quest"));
    EXPECT_TRUE(Active("LeverUp1"));

    Select(7);  // not the lever: nothing, not even a word
    TapAndWait("LeverUp1");
    EXPECT_FALSE(UserData::GetFlag("UseItemLever"));
    EXPECT_EQ(TapText(), "");
    Select(15);
    TapAndWait("LeverUp1");
    EXPECT_TRUE(UserData::GetFlag("UseItemLever"));
    EXPECT_FALSE(InBag(15));
    EXPECT_FALSE(InBag(14)) << "the screwdriver leaves with the lever";
    EXPECT_TRUE(InBag(7));
    EXPECT_TRUE(Active("LeverUp2"));

    // Each round taps the lever picture for the current position and expects the other one; the
    // third round shows that the lever can go down again after coming up.
    for (bool down : {true, false, true}) {
        // The message is the same for both directions, so it is cleared to prove that each pull
        // brings it anew.
        gm()->HideTapText();
        TapAndWait(down ? "LeverUp2" : "LeverDown");
        EXPECT_EQ(UserData::GetFlag("OnClickLever"), down);
        EXPECT_EQ(TapText(), "別の部屋から大きな音がした");
        EXPECT_EQ(Active("LeverDown"), down);
        EXPECT_EQ(Active("LeverUp2"), !down);
    }
}

TEST_F(Room4Test, EachSubEngineTakesOnlyItsOwnStonePlate) {
    struct Case {
        std::string engine, flag, text;
        int plate;
        // The plates that belong to the other two sub-engines.
        std::vector<int> others;
    };
    const Case cases[] = {
        {"SubEngineLeft", "UseItemStonePlate1", "どこかの電源が入ったようだ", 6, {11, 19}},
        {"SubEngineRight", "UseItemStonePlate2", "どこかの電源が入ったようだ", 11, {6, 19}},
        {"SubEngineCenter", "UseItemStonePlate3", "セキュリティーが解除されたようだ", 19, {6, 11}},
    };
    StartIn(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.engine);
        TapAndSettle(c.engine);
        ASSERT_EQ(DetailShown(), "Detail_" + c.engine);
        EXPECT_FALSE(Active("StonePlate"));
        // With nothing selected the hole is merely described; a wrong plate gets a different text
        // and stays in the bag.
        UserData::selectedItem = 0;
        TapAndWait("Hole");
        EXPECT_EQ(TapText(), "何かのマークが刻まれている");
        for (int other : c.others) {
            Select(other);
            TapAndWait("Hole");
            EXPECT_EQ(TapText(), "どうも違うみたいだ");
            EXPECT_TRUE(InBag(other));
        }
        Select(c.plate);
        // A plain tap, so that the mark is checked before its glow begins.
        Tap("Hole");
        EXPECT_TRUE(UserData::GetFlag(c.flag));
        EXPECT_EQ(TapText(), c.text);
        EXPECT_TRUE(Playing("startup"));
        EXPECT_FALSE(InBag(c.plate));
        EXPECT_TRUE(Active("StonePlate"));
        EXPECT_FLOAT_EQ(AlphaOf("PlateMarkShine"), 0);
        Seconds(2.1);  // after a second's wait, a second of glow
        EXPECT_FLOAT_EQ(AlphaOf("PlateMarkShine"), 1);

        TapAndSettle("ButtonBatsu");
        Tap(c.engine);  // a placed sub-engine no longer opens
        // Gives a close-up time to appear, so the empty name below means that none opened.
        UntilFadeEnds();
        LetViewStart();
        EXPECT_EQ(DetailShown(), "");
        // Selecting the wrong plates put them in the bag; they are removed so the next sub-engine
        // starts without leftovers.
        for (int other : c.others) gm()->LostItem(other);
    }
}

}  // namespace
}  // namespace roomtest
