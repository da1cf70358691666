// The room skeleton with controllers of its own: each class keeps its own node
// map, rules run in order, a missing node stops only the start-up it is in, and
// the cycling puzzle in its zero-based form (the one later rooms' digit locks use).
#include <gtest/gtest.h>

#include "engine/Registry.h"
#include "rooms/CyclingQuest.h"
#include "tests/rooms/RoomFixture.h"

namespace roomtest {
namespace {

// Runs the shared controller code on three small controllers, one for a room, one for a detail
// view and one for a cycling puzzle, each with a JSON layout that names it as its component. The
// fixture writes the layouts under room 5 before a test starts that room, so the usual taps and
// restarts drive them. A start-up attaches the taps and then applies the rules, and the tests read
// the outcome from the nodes, the log and UserData.
class ProbeRoomController : public RoomController<ProbeRoomController> {
    ENGINE_COMPONENT(ProbeRoomController)
public:
    ProbeRoomController() : RoomController(Room()) {}

protected:
    std::vector<Tap> Taps() override { return {{"Thing", [] {}}}; }
    // With both flags set, ProbeA's rule hides Thing and shows Other, then ProbeB's shows Thing
    // again and doubles Other; in the reverse order Thing would end hidden. The last rule names no
    // flag and so applies at each start.
    std::vector<FlagRule> Rules() const override {
        return {
            {.flag = "ProbeA", .hide = {"Thing"}, .show = {"Other"}},
            {.flag = "ProbeB", .show = {"Thing"}, .scale = {{"Other", {2, 2, 1}}}},
            {.show = {"Always"}},
        };
    }
};
ENGINE_REGISTER_COMPONENT(ProbeRoomController);

class ProbeDetailController : public RoomController<ProbeDetailController> {
    ENGINE_COMPONENT(ProbeDetailController)
public:
    ProbeDetailController() : RoomController(Detail()) {}

protected:
    // Missing is in no layout and stands last on purpose: the close button and Thing are attached
    // before the start-up stops at it.
    std::vector<Tap> Taps() override { return {CloseButton(), {"Thing", [] {}}, {"Missing", [] {}}}; }
    std::vector<FlagRule> Rules() const override { return {{.show = {"DetailAlways"}}}; }
};
ENGINE_REGISTER_COMPONENT(ProbeDetailController);

// Two cells stepping 0, 1, 2, 0 ...; the solution is 2, 1.
class ProbeQuestController : public CyclingQuestController<ProbeQuestController> {
    ENGINE_COMPONENT(ProbeQuestController)
public:
    // Cells count from 1, so entry 0 of correctAnswer belongs to no cell: cell 1 needs 2, cell 2
    // needs 1. The kana sprites also start at 1, hence v + 1, which draws value 0 as KanaPanel1
    // and value 2 as KanaPanel3. The digits are kept in the memo quest's saved answers.
    ProbeQuestController()
        : RoomController(Detail(), {.clearFlag = "ProbeQuestClear",
                                    .correctAnswer = {0, 2, 1},
                                    .lastValue = 2,
                                    .firstValue = 0,
                                    .cellPrefix = "Panel",
                                    .atlas = &GameManager::atlasSprite0,
                                    .spriteName = [](int32_t, int32_t v) { return "KanaPanel" + std::to_string(v + 1); },
                                    .load = &UserData::GetMemoQuestAnswer,
                                    .save = &UserData::SetMemoQuestAnswer}) {}
    int solved = 0;

protected:
    std::vector<Tap> Taps() override {
        return Join({CloseButton()}, Cells([this](int32_t n) { OnClickCell(n); }),
                    {{"ButtonOK", [this] { AnswerCheck(); }}});
    }
    void OnSolved() override { ++solved; }
};
ENGINE_REGISTER_COMPONENT(ProbeQuestController);

// Thing starts shown, Other and Always hidden; this is the state the rules change, and what
// remains of it when neither probe flag is set.
const char* kProbeRoom = R"({"root": {"name": "Room5", "components": [{"type": "ProbeRoomController"}], "children": [
    {"name": "Thing", "components": [{"type": "Image", "size": [100, 100]}]},
    {"name": "Other", "active": false, "components": [{"type": "Image", "size": [50, 50]}]},
    {"name": "Always", "active": false}]}})";
const char* kProbeDetail = R"({"root": {"name": "Detail_Probe", "components": [{"type": "ProbeDetailController"}], "children": [
    {"name": "ButtonBatsu", "pos": [322, 297], "components": [{"type": "Image", "size": [76, 76]}]},
    {"name": "Thing", "pos": [0, 100], "components": [{"type": "Image", "size": [100, 100]}]},
    {"name": "DetailAlways", "active": false}]}})";
const char* kProbeQuest = R"({"root": {"name": "Detail_Quest", "components": [{"type": "ProbeQuestController"}], "children": [
    {"name": "ButtonBatsu", "pos": [322, 297], "components": [{"type": "Image", "size": [76, 76]}]},
    {"name": "Panel1", "pos": [-100, 0], "components": [{"type": "Image"}]},
    {"name": "Panel2", "pos": [100, 0], "components": [{"type": "Image"}]},
    {"name": "ButtonOK", "pos": [0, -150], "components": [{"type": "Image", "size": [150, 80]}]}]}})";

class RoomSkeletonTest : public RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        // The file names carry the room number and the Detail_ prefix, which is how StartIn(5),
        // OpenDetail("Probe") and OpenDetail("Quest") reach these layouts.
        content_->WriteJson("Prefabs/Room5/Room5", kProbeRoom);
        content_->WriteJson("Prefabs/Room5/Detail_Probe", kProbeDetail);
        content_->WriteJson("Prefabs/Room5/Detail_Quest", kProbeQuest);
    }
    void StepPanel(int n) {
        Tap("Panel" + std::to_string(n));
        Steps(4);
    }
};

TEST_F(RoomSkeletonTest, EachControllerClassKeepsTheNodesOfItsOwnLayout) {
    StartIn(5);
    OpenDetail("Probe");
    engine::Node* roomRoot = Node("Room5");
    engine::Node* detailRoot = Node("Detail_Probe");
    // Both layouts have a node called Thing, so with one shared map the view opened last would
    // replace the room's entry.
    EXPECT_TRUE(ProbeRoomController::roomGO->Get("Thing")->IsDescendantOf(roomRoot));
    EXPECT_TRUE(ProbeDetailController::roomGO->Get("Thing")->IsDescendantOf(detailRoot));
    EXPECT_FALSE(ProbeRoomController::roomGO->Contains("ButtonBatsu")) << "the detail's nodes leaked into the room's map";
    // This view's start-up stops at its missing node, yet the detail state and the down button
    // must be in place all the same.
    EXPECT_TRUE(UserData::isDetail);
    EXPECT_TRUE(Active("DownButton")) << "a detail asks for the down button";
}

TEST_F(RoomSkeletonTest, RulesRunInOrderAndOnlyForTheFlagsThatAreSet) {
    struct Case {
        bool a, b;
        bool thing, other;
        float otherScale;
    };
    const Case cases[] = {
        {false, false, true, false, 1},  // the template as it is
        {true, false, false, true, 1},
        {true, true, true, true, 2},  // the later rule shows Thing again
        {false, true, true, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("ProbeA ") + (c.a ? "set" : "unset") + ", ProbeB " + (c.b ? "set" : "unset"));
        UserData::SetFlag("ProbeA", c.a);
        UserData::SetFlag("ProbeB", c.b);
        // The restart builds the nodes afresh from the template, so no change made by the case
        // before remains.
        Restart(5);
        EXPECT_EQ(Active("Thing"), c.thing);
        EXPECT_EQ(Active("Other"), c.other);
        EXPECT_EQ(Node("Other")->localScale.x, c.otherScale);
        EXPECT_TRUE(Active("Always"));
    }
}

TEST_F(RoomSkeletonTest, MissingNodeStopsTheStartUpWithALogLineAndTheGameGoesOn) {
    StartIn(5);
    OpenDetail("Probe");
    EXPECT_TRUE(LogContains("Missing"));
    // DetailAlways belongs to a rule without a flag, so it stays hidden only if the rules were
    // never reached.
    EXPECT_FALSE(Active("DetailAlways")) << "the start-up went on past the missing node";
    TapAndSettle("ButtonBatsu");  // attached before the missing node: it still works
    EXPECT_EQ(DetailShown(), "");
    EXPECT_EQ(RoomShown(), 5);
}

TEST_F(RoomSkeletonTest, ZeroBasedCellsCycleThroughZeroAndAWrongEntryResetsToZero) {
    StartIn(5);
    OpenDetail("Quest");
    EXPECT_EQ(SpriteOf("Panel1"), "KanaPanel1");  // value 0
    StepPanel(1), StepPanel(1);
    EXPECT_EQ(UserData::GetMemoQuestAnswer(1), 2);
    EXPECT_EQ(SpriteOf("Panel1"), "KanaPanel3");
    StepPanel(1);
    EXPECT_EQ(UserData::GetMemoQuestAnswer(1), 0) << "the last value steps to the first";

    // Cell 1 is back at 0 here, so two steps bring it to 2; only cell 2 is wrong, and still both
    // must reset.
    StepPanel(1), StepPanel(1), StepPanel(2), StepPanel(2);  // 2, 2
    TapAndWait("ButtonOK");
    EXPECT_EQ(TapText(), "ハズレにゃ");
    EXPECT_EQ(UserData::GetMemoQuestAnswer(1), 0);
    EXPECT_EQ(UserData::GetMemoQuestAnswer(2), 0);

    StepPanel(1), StepPanel(1), StepPanel(2);  // 2, 1
    Tap("ButtonOK");
    EXPECT_EQ(TapText(), "正解にゃ");
    EXPECT_TRUE(UserData::GetFlag("ProbeQuestClear"));
    // The count also shows that the wrong entry before did not call OnSolved.
    EXPECT_EQ(Node("Detail_Quest")->GetComponent<ProbeQuestController>()->solved, 1);

    // Silences the sounds of the earlier steps, so that a pyoko heard below could only come from
    // the tap on the solved cell.
    Sound::StopAllSE();
    StepPanel(2);
    EXPECT_EQ(UserData::GetMemoQuestAnswer(2), 1) << "a solved cell moved";
    EXPECT_FALSE(Playing("pyoko"));
}

}  // namespace
}  // namespace roomtest
