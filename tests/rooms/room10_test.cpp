// Room 10, the cockpit: its links and texts, the lever sequence, the rocket
// and the meteorite it brings, and the key under its cover.
#include <gtest/gtest.h>

#include "engine/components/Animator.h"
#include "frame/NodeParts.h"
#include "tests/rooms/RoomFixture.h"

namespace roomtest {
namespace {

class Room10Test : public RoomTest {
protected:
    // Pulls the levers in order (1 left, 2 right), as quick taps.
    void Pull(const std::vector<int>& levers) {
        for (int lever : levers) {
            Tap("Lever" + std::to_string(lever));
            Steps(4);
        }
    }
    bool RocketFlies() const { return Node("Rocket")->GetComponent<engine::Animator>()->current() == "Move"; }
};

TEST_F(Room10Test, CockpitLeadsBackDownAndOpensTheConsole) {
    StartIn(10);
    EXPECT_TRUE(UserData::GetFlag("FirstVisitR10"));
    EXPECT_FALSE(Active("DownButton"));
    EXPECT_FALSE(RocketFlies());
    const std::pair<std::string, std::string> texts[] = {
        {"Space", "宇宙空間が広がっている"}, {"Meteorite1", "触るのはやめておこう"}, {"WhiteCat", "疲れたにゃ～"}};
    for (const auto& [node, text] : texts) {
        TapAndWait(node);
        EXPECT_EQ(TapText(), text) << node;
    }
    TapAndSettle("Monitor");
    EXPECT_EQ(DetailShown(), "Detail_LeverQuest");
    TapAndSettle("ButtonBatsu");
    TapAndSettle("WarpArea");
    EXPECT_EQ(UserData::nowRoomNumber, 7);

    UserData::SetFlag("FirstVisitR9", true);
    Restart(10);
    EXPECT_FALSE(Active("WhiteCat")) << "the cat has gone down to the hangar";
}

TEST_F(Room10Test, WrongPullsFailOnlyAtTheFifthAndARightEntryFollowsAFailedOne) {
    StartIn(10);
    OpenDetail("LeverQuest");
    Pull({2, 1, 1, 2});
    EXPECT_EQ(TapText(), "") << "four pulls say nothing";
    EXPECT_TRUE(Playing("pyoko"));
    Pull({2});
    EXPECT_EQ(TapText(), "ハズレにゃ");
    EXPECT_FALSE(UserData::GetFlag("BlackLightQuestClear"));

    Pull({2, 1, 1, 2, 1});
    EXPECT_EQ(TapText(), "正解にゃ");
    EXPECT_TRUE(UserData::GetFlag("BlackLightQuestClear"));
}

TEST_F(Room10Test, SolvedLeversUseUpTheLightBringTheRocketAndTheMeteorite) {
    StartIn(10);
    Select(17);
    OpenDetail("LeverQuest");
    Pull({2, 1, 1, 2, 1});
    EXPECT_FALSE(InBag(17)) << "the black light is used up";
    gm()->HideTapText();
    Seconds(1);
    Pull({1, 2});
    EXPECT_EQ(TapText(), "") << "solved levers are still";

    TapAndSettle("ButtonBatsu");
    EXPECT_TRUE(RocketFlies());
    EXPECT_FALSE(Active("Meteorite1"));
    TapAndWait("Meteorite2");
    EXPECT_TRUE(InBag(18));
    EXPECT_EQ(TapText(), "隕石を手に入れた");
    EXPECT_FALSE(Active("Meteorite2"));
    EXPECT_TRUE(Active("Meteorite3"));
    Restart(10);
    EXPECT_TRUE(RocketFlies()) << "the rocket passes at every visit";
}

// Solved without the light in a full bag: the bag must stay full, or the
// meteorite would vanish into a bag with no room.
TEST_F(Room10Test, LeversSolvedWithoutTheLightKeepAFullBagFull) {
    StartIn(10);
    FillBag();
    OpenDetail("LeverQuest");
    Pull({2, 1, 1, 2, 1});
    EXPECT_TRUE(UserData::GetFlag("ItemMax"));
    TapAndSettle("ButtonBatsu");
    TapAndWait("Meteorite2");
    EXPECT_TRUE(Active("Popup_ItemMax"));
    EXPECT_FALSE(UserData::GetFlag("GetItemMeteorite"));
    EXPECT_TRUE(Active("Meteorite2"));
}

TEST_F(Room10Test, CoverDissolvesOnceAndTheKeyWaitsForRoomInTheBag) {
    StartIn(10);
    OpenDetail("LeverQuest");
    Tap("Key1");
    EXPECT_TRUE(UserData::GetFlag("KeyChangeAnimation"));
    EXPECT_TRUE(Playing("holy"));
    Seconds(1.6);
    EXPECT_TRUE(Active("Key1")) << "gone only at 2 s";
    EXPECT_NEAR(GraphicOf(Node("Key1"))->color.a, 0, 1e-3);
    Sound::StopAllSound();
    Tap("Key1");  // a second tap on the faded cover
    EXPECT_FALSE(Playing("holy"));
    Seconds(0.5);
    EXPECT_FALSE(Active("Key1"));

    FillBag();
    TapAndWait("Key2");
    EXPECT_TRUE(Active("Popup_ItemMax"));
    EXPECT_TRUE(Active("Key2"));
    gm()->HidePopup();
    gm()->LostItem(12);
    TapAndWait("Key2");
    EXPECT_TRUE(InBag(12));
    EXPECT_EQ(TapText(), "カギを手に入れた");

    // The next visit shows neither cover nor key.
    TapAndSettle("ButtonBatsu");
    OpenDetail("LeverQuest");
    EXPECT_FALSE(Active("Key1"));
    EXPECT_FALSE(Active("Key2"));
}

}  // namespace
}  // namespace roomtest
