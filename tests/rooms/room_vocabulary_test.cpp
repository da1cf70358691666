// The words rooms are written in: every field of an item use, rules that
// wait for a flag to be clear, the names check at start-up, step-list
// animations and their lock, twins of one design, and the on/off grid.
#include <gtest/gtest.h>

#include "engine/Errors.h"
#include "engine/Registry.h"
#include "rooms/OnOffGrid.h"
#include "tests/rooms/RoomFixture.h"

namespace roomtest {
namespace {

// A detail whose "Slot" applies whatever item use the test puts in `use`, and
// whose "Thing" starts the animation in `steps`.
class ProbeUseController : public RoomController<ProbeUseController> {
    ENGINE_COMPONENT(ProbeUseController)
public:
    // The view is built from a template that names this class, so a test has no instance to
    // configure. It works through the two static members below instead.
    ProbeUseController() : RoomController(Detail()) {}
    // Read when "Slot" is tapped, not when the view opens, so a test may assign it after
    // OpenDetail and still have it count.
    static inline ItemUse use;
    // Each step pairs a delay with an action. The delay counts from the step before it, so 0, 0.5
    // and 1.0 run at 0, 0.5 and 1.5 seconds.
    static inline std::vector<Step> steps;

protected:
    std::vector<Tap> Taps() override {
        return {CloseButton(),
                {"Slot", [this] { ApplyItem(use); }},
                {"Thing", [this] { Animate(steps); }},
                {"Delayed", [this] { Invoke("NoSuchStep", 1); }}};
    }
    // The two rules split one flag between them: the first shows the node while ProbeUsed is
    // clear, the second hides it once the flag is set. The template leaves the node inactive, so
    // seeing it active proves that the first rule ran.
    std::vector<FlagRule> Rules() const override {
        return {{.unless = "ProbeUsed", .show = {"WhileClear"}}, {.flag = "ProbeUsed", .hide = {"WhileClear"}}};
    }
};
ENGINE_REGISTER_COMPONENT(ProbeUseController);

// A rule that names a node the template lacks.
class ProbeTypoController : public RoomController<ProbeTypoController> {
    ENGINE_COMPONENT(ProbeTypoController)
public:
    ProbeTypoController() : RoomController(Detail()) {}

protected:
    std::vector<Tap> Taps() override { return {CloseButton()}; }
    // The template has "Slot" but no "Slto". No test sets NeverSet, so the name has to be checked
    // without the rule ever applying.
    std::vector<FlagRule> Rules() const override { return {{.flag = "NeverSet", .show = {"Slto"}}}; }
};
ENGINE_REGISTER_COMPONENT(ProbeTypoController);

// One design, two twins that differ in their text.
class ProbeTwin : public RoomControllerBase {
protected:
    ProbeTwin(View view, std::string text) : RoomControllerBase(std::move(view)), text_(std::move(text)) {}
    // Both twins run this same code; what a tap says depends on the text key handed to the
    // constructor.
    std::vector<Tap> Taps() override { return {CloseButton(), {"Slot", Say(text_)}}; }

private:
    std::string text_;
};
// The design itself is not registered under a name of its own. Each twin is a separate class with
// its own roomGO, which the twins test relies on.
ROOM_CONTROLLER(ProbeTwinAController, ProbeTwin, Detail(), "PowerOFF");
ROOM_CONTROLLER(ProbeTwinBController, ProbeTwin, Detail(), "NotFitDriver");

// A 2 x 2 grid solved by the diagonal.
class ProbeGridController : public OnOffGridController<ProbeGridController> {
    ENGINE_COMPONENT(ProbeGridController)
public:
    // Pattern numbers the cells from 1, row by row, so "#. .#" wants cells 1 and 4 on and 2 and 3
    // off. A cell's node is the prefix plus its number, Button1 to Button4. The state goes through
    // the load and save functions of UserData, which is why it survives a restart.
    ProbeGridController()
        : RoomController(Detail(), {.clearFlag = "ProbeGridClear",
                                    .correctAnswer = Pattern("#. .#"),
                                    .cellPrefix = "Button",
                                    .atlas = &GameManager::atlasSprite0,
                                    .onSprite = "KanaPanel1",
                                    .offSprite = "KanaPanel2",
                                    .load = &UserData::GetBedQuestAnswer,
                                    .save = &UserData::SetBedQuestAnswer,
                                    .clearText = "QuestClear"}) {}

protected:
    std::vector<Tap> Taps() override { return Join({CloseButton()}, Cells([this](int32_t n) { OnClickCell(n); })); }
};
ENGINE_REGISTER_COMPONENT(ProbeGridController);

// Builds the JSON of a view whose root is "Detail_" plus the name. The children are pasted
// directly behind the close button's object, so a non-empty list has to begin with a comma; an
// empty string leaves the close button alone. Nothing is escaped, so the arguments must already be
// valid inside JSON. The Detail() without arguments in the constructors above is a different
// function.
std::string Detail(const std::string& name, const std::string& controller, const std::string& children) {
    return R"({"root": {"name": "Detail_)" + name + R"(", "components": [{"type": ")" + controller +
           R"("}], "children": [
        {"name": "ButtonBatsu", "pos": [322, 297], "components": [{"type": "Image", "size": [76, 76]}]})" +
           children + "]}}";
}
const char* kUseChildren = R"(,
    {"name": "Slot", "pos": [0, 100], "components": [{"type": "Image", "size": [100, 100]}]},
    {"name": "Thing", "pos": [0, -100], "components": [{"type": "Image", "size": [100, 100]}]},
    {"name": "Delayed", "pos": [-200, -100], "components": [{"type": "Image", "size": [100, 100]}]},
    {"name": "WhileClear", "active": false})";
const char* kSlotChild = R"(,
    {"name": "Slot", "pos": [0, 100], "components": [{"type": "Image", "size": [100, 100]}]})";
// Buttons 1 and 2 share y 100 and buttons 3 and 4 share y -100, matching the row by row numbering
// of the pattern. Cells 1 and 4 therefore lie on a diagonal.
const char* kGridChildren = R"(,
    {"name": "Button1", "pos": [-100, 100], "components": [{"type": "Image", "size": [90, 90]}]},
    {"name": "Button2", "pos": [100, 100], "components": [{"type": "Image", "size": [90, 90]}]},
    {"name": "Button3", "pos": [-100, -100], "components": [{"type": "Image", "size": [90, 90]}]},
    {"name": "Button4", "pos": [100, -100], "components": [{"type": "Image", "size": [90, 90]}]})";

class RoomVocabularyTest : public RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        content_->WriteJson("Prefabs/Room5/Room5", R"({"root": {"name": "Room5", "components": [
            {"type": "StandInView", "arrow": "B"}]}})");
        content_->WriteJson("Prefabs/Room5/Detail_Use", Detail("Use", "ProbeUseController", kUseChildren));
        content_->WriteJson("Prefabs/Room5/Detail_Typo", Detail("Typo", "ProbeTypoController", kSlotChild));
        content_->WriteJson("Prefabs/Room5/Detail_TwinA", Detail("TwinA", "ProbeTwinAController", kSlotChild));
        content_->WriteJson("Prefabs/Room5/Detail_TwinB", Detail("TwinB", "ProbeTwinBController", kSlotChild));
        content_->WriteJson("Prefabs/Room5/Detail_Grid", Detail("Grid", "ProbeGridController", kGridChildren));
        // Statics outlive a test, so both are reset here to keep one test's item use or steps out
        // of the next.
        ProbeUseController::use = {};
        ProbeUseController::steps = {};
    }
    // The locals of the test body are already gone at this point, and the steps may still refer to
    // them. Clearing the list drops the steps without running them.
    void TearDown() override {
        ProbeUseController::steps = {};  // the steps capture this test
        RoomTest::TearDown();
    }
};

TEST_F(RoomVocabularyTest, EveryFieldOfAnItemUseDecidesWhatATapDoes) {
    // The four texts are different keys, so the text on screen tells which branch answered the
    // tap. Each case starts from a fresh copy of this and changes just the fields it is about.
    const RoomControllerBase::ItemUse plain = {.item = Item::Battery,
                                               .flag = "ProbeUsed",
                                               .beforeText = "PowerOFF",
                                               .wrongItems = {Item::Antenna},
                                               .wrongItemText = "NotFitStonePlate",
                                               .refusalText = "NotFitDriver",
                                               .sound = "action",
                                               .tapText = "OnClickMonitorR3"};
    // What the keys show on screen: kApplied belongs to tapText, kBefore to beforeText, kWrong to
    // wrongItemText and kRefused to refusalText.
    const std::string kApplied = "宇宙語かな？", kBefore = "電源が入っていないようだ", kWrong = "どうも違うみたいだ",
                      kRefused = "刃先の形が違うようだ";
    struct Case {
        const char* what;
        std::function<void(RoomControllerBase::ItemUse&)> change;
        Item selected;
        std::vector<std::string> flagsBefore;
        // Not the same as the flag being set at the end: with onlyOnce and the flag set
        // beforehand, this is false although the flag stays true.
        bool applied;  // the flag set by this tap, the sound played
        // Not checked when nothing is selected.
        bool inBag;    // the selected item is still in the bag
        bool stillSelected;
        std::string text;
    };
    auto none = [](RoomControllerBase::ItemUse&) {};
    // Battery is the right item, Antenna is listed in wrongItems and Meteorite is in neither. So
    // Antenna gets kWrong, while Meteorite gets kBefore, just like an empty hand. An unmet need
    // answers kRefused and leaves the item in the bag and selected.
    const Case cases[] = {
        {"the right item leaves the bag", none, Item::Battery, {}, true, false, false, kApplied},
        {"keepItem: it stays, deselected", [](auto& u) { u.keepItem = true; }, Item::Battery, {}, true, true, false, kApplied},
        {"nothing selected", none, Item::None, {}, false, false, false, kBefore},
        {"another item", none, Item::Meteorite, {}, false, true, true, kBefore},
        {"a near miss", none, Item::Antenna, {}, false, true, true, kWrong},
        {"no texts: silence", [](auto& u) { u.beforeText = u.wrongItemText = ""; }, Item::Antenna, {}, false, true, true, ""},
        {"onlyOnce, done before", [](auto& u) { u.onlyOnce = true; }, Item::Battery, {"ProbeUsed"}, false, true, true, ""},
        {"done before, not onlyOnce", none, Item::Battery, {"ProbeUsed"}, true, false, false, kApplied},
        {"needs a flag that is clear", [](auto& u) { u.needs = "ProbeBlade"; }, Item::Battery, {}, false, true, true, kRefused},
        {"needs a flag that is set", [](auto& u) { u.needs = "ProbeBlade"; }, Item::Battery, {"ProbeBlade"}, true, false, false, kApplied},
        {"needs clear, but set", [](auto& u) { u.needs = "ProbeBlade", u.needsClear = true; }, Item::Battery, {"ProbeBlade"}, false, true, true, kRefused},
        {"needs clear, and clear", [](auto& u) { u.needs = "ProbeBlade", u.needsClear = true; }, Item::Battery, {}, true, false, false, kApplied},
        {"no sound, no tap text", [](auto& u) { u.sound = u.tapText = ""; }, Item::Battery, {}, true, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one set of user data, so flags, bag slots and the item count are put
        // back before each case; otherwise a flag set by one row would decide the next.
        for (const char* flag : {"ProbeUsed", "ProbeBlade"}) UserData::SetFlag(flag, false);
        for (int slot = 1; slot <= 6; ++slot) UserData::SetItemNumber(slot, 0);
        UserData::SetInt("ItemCount", 0);
        // Set before the room restarts, so the view opens with these flags already in place.
        for (const auto& flag : c.flagsBefore) UserData::SetFlag(flag, true);
        Restart(5);
        OpenDetail("Use");
        ProbeUseController::use = plain;
        c.change(ProbeUseController::use);
        if (c.selected != Item::None) Select(ItemNumber(c.selected));
        // Silences whatever opening the view or selecting the item started, so that "action" can
        // be put down to the tap that follows.
        Sound::StopAllSE();

        Tap("Slot");
        Steps(4);
        const bool flagBefore = std::find(c.flagsBefore.begin(), c.flagsBefore.end(), "ProbeUsed") != c.flagsBefore.end();
        // The flag may be set by this tap or from before. In the onlyOnce row applied is false and
        // flagBefore is true, so the flag is still expected to be set.
        EXPECT_EQ(UserData::GetFlag("ProbeUsed"), c.applied || flagBefore);
        EXPECT_EQ(Playing("action"), c.applied && !ProbeUseController::use.sound.empty());
        if (c.selected != Item::None) EXPECT_EQ(InBag(ItemNumber(c.selected)), c.inBag);
        // 0 stands for no selection, both after the item was used up or put away and when none was
        // chosen.
        EXPECT_EQ(UserData::selectedItem, c.stillSelected ? ItemNumber(c.selected) : 0);
        EXPECT_EQ(TapText(), c.text);
        EXPECT_EQ(Active("WhileClear"), !UserData::GetFlag("ProbeUsed")) << "the rule of a clear flag";
    }
}

TEST_F(RoomVocabularyTest, ARuleOrADelayedCallNamingAMissingThingIsCaughtAtOnce) {
    StartIn(5);
    OpenDetail("Typo");
    EXPECT_TRUE(LogContains("names nodes its template lacks: Slto")) << "the rule's flag is never set; the name is checked anyway";
    TapAndSettle("ButtonBatsu");
    EXPECT_EQ(DetailShown(), "") << "the close button works in a view that failed to start";

    OpenDetail("Use");
    // WhileClear exists in the template but is inactive, so this makes sure that the names check
    // does not take an inactive node for a missing one.
    EXPECT_FALSE(LogContains("names nodes its template lacks: WhileClear"));
    TapAndWait("Delayed");
    EXPECT_TRUE(LogContains("schedules NoSuchStep")) << "found when scheduled, not a second later";
}

TEST_F(RoomVocabularyTest, AnAnimationRunsItsStepsInTimeAndHoldsTheLockUntilItsEnd) {
    std::vector<double> ran;
    ProbeUseController::steps = {{0, [&] { ran.push_back(now()); }},
                                 {0.5, [&] { ran.push_back(now()); }},
                                 {1.0, [&] { ran.push_back(now()); }}};
    StartIn(5);
    OpenDetail("Use");
    Tap("Thing");
    // The fallback keeps an empty list from being indexed before the assertion below can stop the
    // test.
    const double start = ran.empty() ? -1 : ran[0];
    ASSERT_EQ(ran.size(), 1u) << "the first step runs with the tap";
    EXPECT_TRUE(UserData::isAnimation);
    // The third step is due at 1.5 seconds, so after 1.0 two steps have run and the lock must
    // still hold. The 0.6 seconds further down bring the total to 1.6, just past the end.
    Seconds(1.0);
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_NEAR(ran[1] - start, 0.5, 0.05);
    EXPECT_TRUE(UserData::isAnimation);
    Seconds(0.6);
    ASSERT_EQ(ran.size(), 3u);
    EXPECT_NEAR(ran[2] - start, 1.5, 0.05);
    EXPECT_FALSE(UserData::isAnimation) << "the lock outlived the last step";
}

TEST_F(RoomVocabularyTest, AFailingStepOrAViewClosedMidWayReleasesTheLock) {
    int later = 0;
    // The delay leaves time to see the lock taken before the step throws. Without the failure the
    // second step would come at 0.4 seconds, well inside the one second waited below.
    ProbeUseController::steps = {{0.2, [] { throw engine::ContentError("no such node Lid"); }},
                                 {0.2, [&] { ++later; }}};
    StartIn(5);
    OpenDetail("Use");
    Tap("Thing");
    EXPECT_TRUE(UserData::isAnimation);
    Seconds(1);
    EXPECT_TRUE(LogContains("no such node Lid"));
    EXPECT_FALSE(UserData::isAnimation);
    EXPECT_EQ(later, 0) << "the animation went on past its failed step";

    // Run in the same view as the failed animation, so it also shows that a failure does not block
    // the next one.
    ProbeUseController::steps = {{0, [] {}}, {5, [&] { ++later; }}};
    Tap("Thing");
    ASSERT_TRUE(UserData::isAnimation);
    gm()->ShowDetail("TwinA");  // the view goes away under the animation
    UntilFadeEnds();
    LetViewStart();
    EXPECT_FALSE(UserData::isAnimation) << "a view that is gone still locks the play screen";
    // Together with the fade this passes the 5 seconds at which the second step was due, so a step
    // that outlived its view would have been counted.
    Seconds(5);
    EXPECT_EQ(later, 0);
}

TEST_F(RoomVocabularyTest, TwinsShareOneDesignWithTheirOwnDataAndNodeMaps) {
    StartIn(5);
    OpenDetail("TwinA");
    TapAndWait("Slot");
    EXPECT_EQ(TapText(), "電源が入っていないようだ");
    // Both templates have a node called Slot, so finding one is not enough; its ancestor shows
    // whose view the map points into.
    EXPECT_TRUE(ProbeTwinAController::roomGO->Get("Slot")->IsDescendantOf(Node("Detail_TwinA")));
    OpenDetail("TwinB");
    TapAndWait("Slot");
    EXPECT_EQ(TapText(), "刃先の形が違うようだ");
    EXPECT_TRUE(ProbeTwinBController::roomGO->Get("Slot")->IsDescendantOf(Node("Detail_TwinB")));
    EXPECT_FALSE(ProbeTwinAController::roomGO->TryGet("Slot")) << "the first twin's map outlived its view";
}

TEST_F(RoomVocabularyTest, GridIsSolvedByTheTapThatMakesItMatchAndThenFreezes) {
    // Entry 0 is unused padding, so 6 cells give 7 entries. Both '#' and 'x' mean on, '.' means
    // off, and the space between rows is skipped: cells 1, 3 and 5 are on.
    EXPECT_EQ(OnOffGrid::Pattern("#.# .x."), (std::vector<bool>{false, true, false, true, false, true, false}));

    StartIn(5);
    OpenDetail("Grid");
    EXPECT_EQ(SpriteOf("Button1"), "KanaPanel2") << "a fresh grid is all off";
    // Turns on cells 1 and 2 where the answer is 1 and 4, so the grid must stay unsolved.
    for (const char* cell : {"Button1", "Button2"}) {
        Tap(cell);
        Steps(4);
    }
    EXPECT_EQ(TapText(), "") << "a mismatch says nothing";
    EXPECT_EQ(SpriteOf("Button2"), "KanaPanel1");
    Tap("Button2");  // off again: 1 on, 4 off
    Steps(4);
    EXPECT_FALSE(UserData::GetFlag("ProbeGridClear"));

    Restart(5);  // the cells come back from the save
    OpenDetail("Grid");
    EXPECT_EQ(SpriteOf("Button1"), "KanaPanel1");
    EXPECT_EQ(SpriteOf("Button2"), "KanaPanel2");
    // Cell 1 came back on from the save, so this one tap completes 1 and 4.
    Tap("Button4");
    Steps(4);
    EXPECT_TRUE(UserData::GetFlag("ProbeGridClear"));
    EXPECT_EQ(TapText(), "正解にゃ");

    // Clears the sounds of the solving tap, so that "pyoko" below could come from nothing but the
    // tap on the frozen grid.
    Sound::StopAllSE();
    Tap("Button3");
    Steps(4);
    EXPECT_FALSE(UserData::GetBedQuestAnswer(3)) << "a solved grid changed";
    EXPECT_FALSE(Playing("pyoko"));
}

}  // namespace
}  // namespace roomtest
