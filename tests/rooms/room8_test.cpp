// Room 8, the corridor: the two doors, the monitor's code, the Saturn stand
// and its hatch, and the back door's sliders.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "rooms/room8/SaturnDials.h"
#include "tests/rooms/RoomFixture.h"

namespace roomtest {
namespace {

class Room8Test : public RoomTest {
protected:
    void TapTimes(const std::string& name, int times) {
        for (int i = 0; i < times; ++i) {
            Tap(name);
            Steps(4);
        }
    }
    std::vector<int> Saved(int (*get)(int32_t)) const {
        std::vector<int> v;
        for (int n = 1; n <= 4; ++n) v.push_back(get(n));
        return v;
    }
    // Enters a code on the monitor from 0, 0, 0, 0.
    void EnterCode(const std::vector<int>& digits) {
        for (size_t p = 0; p < digits.size(); ++p) TapTimes("Panel" + std::to_string(p + 1), digits[p]);
    }
    // The direction the ring of dial n points along on screen, 0..180
    // degrees: the dial's turn plus the 25 degrees its sprite draws.
    double RingAngle(int dial) const {
        const double a = Node("Dial" + std::to_string(dial))->WorldMatrix().RotationDegrees() + 25.0;
        return std::fmod(std::fmod(a, 180.0) + 180.0, 180.0);
    }
    // Turns the dials (with the stand complete) from 1 to the given values.
    void SetDials(const std::vector<int>& values) {
        for (size_t d = 0; d < values.size(); ++d) TapTimes("Dial" + std::to_string(d + 1), values[d] - 1);
    }
    // The sprites the Saturns of a layer ("Room", "Detail") show, dial 1 to 4.
    std::vector<std::string> SaturnSprites(const std::string& layer) const {
        std::vector<std::string> v;
        for (int n = 1; n <= 4; ++n) v.push_back(SpriteOf(layer + "/Saturn" + std::to_string(n)));
        return v;
    }
    // The sprites of dials at these values: prefix + dial + "_" + value.
    static std::vector<std::string> TiltSprites(const std::string& prefix, const std::vector<int>& values) {
        std::vector<std::string> v;
        for (size_t d = 0; d < values.size(); ++d) v.push_back(prefix + std::to_string(d + 1) + "_" + std::to_string(values[d]));
        return v;
    }
};

TEST_F(Room8Test, FrontDoorLiesOverTheBackDoorUntilTheCodeOpensIt) {
    StartIn(8);
    EXPECT_TRUE(Active("DownButton"));
    TapAndWait("BackDoor");  // the closed front door takes the tap
    EXPECT_EQ(TapText(), "ロックがかかっているようで開かない");
    EXPECT_EQ(DetailShown(), "");

    UserData::SetFlag("MemoQuestClear", true);
    Restart(8);
    EXPECT_EQ(Node("FrontDoorLeft")->localPosition, (engine::Vec3{-160, 0, 0}));
    EXPECT_EQ(Node("FrontDoorRight")->localPosition, (engine::Vec3{140, 0, 0}));
    EXPECT_TRUE(Active("Monitor2"));
    EXPECT_FALSE(Active("Monitor1"));
    TapAndSettle("BackDoor");
    EXPECT_EQ(DetailShown(), "Detail_BackDoorQuest");

    UserData::SetFlag("BackDoorQuestClear", true);
    Restart(8);
    EXPECT_FALSE(Active("BackDoor"));
    TapAndSettle("BackDoorOpen");
    EXPECT_EQ(UserData::nowRoomNumber, 9);

    // The open back door has just led to room 9, so the corridor is started again for the arrow.
    Restart(8);
    TapAndSettle("DownButton");
    EXPECT_EQ(UserData::nowRoomNumber, 7);
}

TEST_F(Room8Test, WrongCodesTurnEveryDigitBackToZero) {
    StartIn(8);
    OpenDetail("MonitorR8");
    EXPECT_EQ(Saved(&UserData::GetMemoQuestAnswer), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(SpriteOf("Panel1"), "DetailMonitorR8_Number0");
    TapTimes("Panel1", 10);  // all the way round
    EXPECT_EQ(UserData::GetMemoQuestAnswer(1), 0);
    // The ten taps ended on 0, so nine more give 9. The single tap after them brings the panel
    // back to 0, where EnterCode has to begin.
    TapTimes("Panel1", 9);
    EXPECT_EQ(SpriteOf("Panel1"), "DetailMonitorR8_Number9");
    TapTimes("Panel1", 1);
    EXPECT_EQ(SpriteOf("Panel1"), "DetailMonitorR8_Number0") << "9 steps to 0";

    EnterCode({9, 4, 1, 2});
    Tap("ButtonOK");
    EXPECT_EQ(TapText(), "ハズレにゃ");
    EXPECT_EQ(Saved(&UserData::GetMemoQuestAnswer), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(SpriteOf("Panel4"), "DetailMonitorR8_Number0");
    EXPECT_FALSE(UserData::GetFlag("MemoQuestClear"));
}

TEST_F(Room8Test, RightCodeUsesUpTheMemoAndTheKeypadTurnsIntoTheOpenScreen) {
    StartIn(8);
    Select(21);
    OpenDetail("MonitorR8");
    EnterCode({9, 4, 1, 3});
    Tap("ButtonOK");
    EXPECT_EQ(TapText(), "正解にゃ");
    EXPECT_TRUE(UserData::GetFlag("MemoQuestClear"));
    EXPECT_FALSE(InBag(21));
    TapTimes("Panel1", 1);
    EXPECT_EQ(UserData::GetMemoQuestAnswer(1), 9) << "a solved code no longer turns";
    EXPECT_TRUE(Active("QuestScreen")) << "the screen changes a second later";
    Seconds(1.05);
    EXPECT_FALSE(Active("QuestScreen"));
    EXPECT_TRUE(Active("AfterScreen"));

    // The button that checked the code now closes the view. The door has moved without a Restart
    // here, so the room has taken up the new flag during play.
    TapAndSettle("ButtonOK");
    EXPECT_EQ(DetailShown(), "");
    EXPECT_EQ(Node("FrontDoorLeft")->localPosition.x, -160);
}

// Knowing the code without the memo must not cost a full bag its "full".
TEST_F(Room8Test, CodeSolvedWithoutTheMemoLeavesAFullBagFull) {
    StartIn(8);
    FillBag();
    OpenDetail("MonitorR8");
    EnterCode({9, 4, 1, 3});
    Tap("ButtonOK");
    EXPECT_TRUE(UserData::GetFlag("MemoQuestClear"));
    // No memo was there to use up, so the count must not drop to 5 and the full mark must stay.
    EXPECT_TRUE(UserData::GetFlag("ItemMax"));
    EXPECT_EQ(UserData::GetInt("ItemCount"), 6);
}

TEST_F(Room8Test, StandWithoutTheSaturnAsksForItAndItsDialsStayStill) {
    StartIn(8);
    Select(11);  // another item
    OpenDetail("SaturnQuest");
    EXPECT_TRUE(UserData::GetFlag("AnswerSet")) << "the first opening stores the dials";
    EXPECT_EQ(Saved(&UserData::GetSaturnQuestAnswer), (std::vector<int>{1, 1, 1, 1}));
    // Dial3 is left out because it stays hidden until the Saturn fills the hole. A tilt of 20 is
    // value 1.
    for (int dial : {1, 2, 4}) EXPECT_NEAR(Node("Dial" + std::to_string(dial))->localRotation.z, 20, 1e-4);
    EXPECT_FALSE(Active("Dial3"));

    TapAndWait("Hole");
    EXPECT_EQ(TapText(), "この形どこかで・・・");
    EXPECT_TRUE(InBag(11));
    // Clears the hole's message, or the check for an empty text after OK would read it.
    gm()->HideTapText();
    TapTimes("Dial1", 3);
    EXPECT_EQ(UserData::GetSaturnQuestAnswer(1), 1);
    EXPECT_FALSE(Playing("pyoko"));
    Tap("ButtonOK");
    Steps(2);
    EXPECT_EQ(TapText(), "") << "OK is silent on an incomplete stand";
    EXPECT_FALSE(Playing("pyoko"));
}

TEST_F(Room8Test, DialsSetLikeTheDishesOpenTheHatchOnTheStonePlate) {
    StartIn(8);
    Select(10);
    OpenDetail("SaturnQuest");
    // Item 10 is the Saturn: it leaves the bag, and the third dial appears in place of the hole.
    Tap("Hole");
    Steps(2);
    EXPECT_TRUE(UserData::GetFlag("UseItemSaturn"));
    EXPECT_FALSE(InBag(10));
    EXPECT_TRUE(Playing("action"));
    EXPECT_TRUE(Active("Dial3"));
    EXPECT_FALSE(Active("Hole"));

    // A wrong setting turns every dial back to the first tilt, saved.
    SetDials({4, 1, 2, 4});
    Tap("ButtonOK");
    EXPECT_EQ(TapText(), "ハズレにゃ");
    EXPECT_EQ(Saved(&UserData::GetSaturnQuestAnswer), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_NEAR(Node("Dial4")->localRotation.z, 20, 1e-4);

    // Upright, rising to the right, level, falling to the right.
    Seconds(1.05);
    // The wrong try has put the dials back to 1, which SetDials counts from.
    SetDials({4, 1, 2, 3});
    // Directions for the values 4, 1, 2 and 3. Value 1 is the tilt of 20 plus the sprite's 25, so
    // 45. Checking the angle ties the saved numbers to what the player sees.
    const double expected[] = {90, 45, 0, 135};
    for (int dial = 1; dial <= 4; ++dial) EXPECT_NEAR(RingAngle(dial), expected[dial - 1], 1e-3) << "dial " << dial;
    Tap("ButtonOK");
    EXPECT_EQ(TapText(), "正解にゃ");
    EXPECT_TRUE(UserData::GetFlag("SaturnQuestClear"));
    TapTimes("Dial1", 1);
    EXPECT_EQ(UserData::GetSaturnQuestAnswer(1), 4) << "solved dials no longer turn";

    // OK now goes back to the control panel, over the rebuilt room.
    Seconds(1.05);
    TapAndSettle("ButtonOK");
    EXPECT_EQ(DetailShown(), "Detail_ControlPanelR8");
    EXPECT_EQ(RoomShown(), 8);
    EXPECT_TRUE(UserData::isDetail);
    EXPECT_FALSE(Active("Door"));
    TapAndWait("PanelTop");
    EXPECT_EQ(DetailShown(), "Detail_ControlPanelR8") << "a solved stand stays shut";
}

// The room and the control panel show the stand as the close-up left it: a
// fresh stand at the first tilt with its third socket empty, then the dials
// as set, then as solved, the room's hatch then open on the plate.
TEST_F(Room8Test, RoomAndControlPanelShowTheDialsAsTheCloseUpLeftThem) {
    StartIn(8);
    EXPECT_EQ(SaturnSprites("Room"), TiltSprites("RoomSaturn", {1, 1, 1, 1}));
    EXPECT_FALSE(Active("Room/Saturn3"));
    OpenDetail("ControlPanelR8");
    EXPECT_EQ(SaturnSprites("Detail"), TiltSprites("PanelSaturn", {1, 1, 1, 1}));
    EXPECT_FALSE(Active("Detail/Saturn3"));
    TapAndSettle("ButtonBatsu");

    Select(10);
    OpenDetail("SaturnQuest");
    Tap("Hole");
    Seconds(1.05);  // the new dial stands where the hole took the tap
    SetDials({2, 3, 4, 1});
    TapAndSettle("ButtonBatsu");
    EXPECT_EQ(SaturnSprites("Room"), TiltSprites("RoomSaturn", {2, 3, 4, 1}));
    EXPECT_TRUE(Active("Room/Saturn3"));
    OpenDetail("ControlPanelR8");
    EXPECT_EQ(SaturnSprites("Detail"), TiltSprites("PanelSaturn", {2, 3, 4, 1}));
    EXPECT_TRUE(Active("Detail/Saturn3"));

    TapAndSettle("PanelTop");
    TapTimes("Dial1", 2);
    TapTimes("Dial2", 2);
    TapTimes("Dial3", 2);
    TapTimes("Dial4", 2);
    Tap("ButtonOK");
    ASSERT_TRUE(UserData::GetFlag("SaturnQuestClear"));
    Seconds(1.05);
    TapAndSettle("ButtonOK");  // back to the control panel over the rebuilt room
    EXPECT_EQ(SaturnSprites("Detail"), TiltSprites("PanelSaturn", {4, 1, 2, 3}));
    EXPECT_EQ(SaturnSprites("Room"), TiltSprites("RoomSaturn", {4, 1, 2, 3}));
    EXPECT_FALSE(Active("HatchDoor")) << "the room's hatch stands open";
    EXPECT_TRUE(Active("HatchStonePlate"));
    TapAndWait("StonePlate");
    TapAndWait("ButtonClose");  // the item's popup
    TapAndSettle("ButtonBatsu");
    EXPECT_FALSE(Active("HatchStonePlate"));
}

// Each tilt sprite of the smaller views draws the close-up's dial (its ring
// 25 degrees anticlockwise) turned by its value's turn, so the three views
// agree.
TEST_F(Room8Test, TiltSpritesDrawTheCloseUpsTurns) {
    const std::regex turnRe(R"re(<g transform="rotate\((-?[0-9.]+) 80 80\)"><g transform="rotate\(-25 80 80\)">)re");
    for (const std::string prefix : {"RoomSaturn", "PanelSaturn"})
        for (int dial = 1; dial <= 4; ++dial)
            for (int value = 1; value <= 4; ++value) {
                const std::string sprite = prefix + std::to_string(dial) + "_" + std::to_string(value);
                const std::string art = ArtSource("Room8", sprite);
                std::smatch m;
                ASSERT_TRUE(std::regex_search(art, m, turnRe)) << sprite;
                EXPECT_NEAR(-std::stod(m[1]), room8::saturnRotate.at(static_cast<size_t>(value)), 1e-3) << sprite;
            }
}

TEST_F(Room8Test, StonePlateCanBeTakenOnlyFromTheOpenHatchAndNotIntoAFullBag) {
    StartIn(8);
    OpenDetail("ControlPanelR8");
    TapAndWait("Door");  // the closed hatch: the plate is out of reach
    EXPECT_FALSE(UserData::GetFlag("GetItemStonePlate2"));
    EXPECT_FALSE(InBag(11));

    UserData::SetFlag("SaturnQuestClear", true);
    // The panel is closed and opened again so that it starts with the flag just set.
    gm()->HideDetail();
    UntilFadeEnds();
    FillBag();
    OpenDetail("ControlPanelR8");
    TapAndWait("StonePlate");
    EXPECT_TRUE(Active("Popup_ItemMax"));
    EXPECT_FALSE(UserData::GetFlag("GetItemStonePlate2"));
    EXPECT_TRUE(Active("StonePlate"));

    // Slots, count and full mark are stored apart, so emptying the bag by hand has to reset all
    // three.
    for (int slot = 1; slot <= 6; ++slot) UserData::SetItemNumber(slot, 0);
    UserData::SetInt("ItemCount", 0);
    UserData::SetFlag("ItemMax", false);
    gm()->HidePopup();
    TapAndWait("StonePlate");
    EXPECT_TRUE(UserData::GetFlag("GetItemStonePlate2"));
    EXPECT_TRUE(InBag(11));
    EXPECT_EQ(TapText(), "石版を手に入れた");
    EXPECT_FALSE(Active("StonePlate"));
}

TEST_F(Room8Test, SlidersOpenTheBackDoorTheMomentTheyMatchAndSayNothingBefore) {
    StartIn(8);
    OpenDetail("BackDoorQuest");
    EXPECT_EQ(Saved(&UserData::GetBackDoorQuestAnswer), (std::vector<int>{1, 1, 1, 1}));
    const float heights[] = {110, 50, -25, -100, -170};
    for (int value = 1; value <= 5; ++value) {
        // Checked before the tap, so position 1 is the untouched knob. The fifth tap leaves from 5
        // and comes back to 1.
        EXPECT_EQ(Node("Knob4")->localPosition.y, heights[value - 1]) << "position " << value;
        TapTimes("Button4", 1);
    }
    EXPECT_EQ(UserData::GetBackDoorQuestAnswer(4), 1) << "the bottom steps back to the top";

    TapTimes("Button1", 2);
    TapTimes("Button2", 4);
    TapTimes("Button3", 1);
    TapTimes("Button4", 2);
    EXPECT_EQ(TapText(), "") << "a wrong setting says nothing";
    EXPECT_EQ(Saved(&UserData::GetBackDoorQuestAnswer), (std::vector<int>{3, 5, 2, 3})) << "and resets nothing";
    EXPECT_FALSE(UserData::GetFlag("BackDoorQuestClear"));
    // Moving the fourth slider from 3 to 4 completes 3, 5, 2, 4. The tap itself sets the flag,
    // with no OK button.
    TapTimes("Button4", 1);
    EXPECT_TRUE(UserData::GetFlag("BackDoorQuestClear"));
    EXPECT_EQ(TapText(), "正解にゃ");

    Seconds(0.5);
    // On an unsolved lock this tap would take slider 2 from 5 to 1.
    TapAndSettle("Button2");
    EXPECT_EQ(DetailShown(), "") << "a slider tap closes the open lock";
    EXPECT_EQ(UserData::GetBackDoorQuestAnswer(2), 5);
}

}  // namespace
}  // namespace roomtest
