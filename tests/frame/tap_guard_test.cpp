// Taps on nodes made tappable by code, through the real input path: the four
// guards, what each kind of handler reacts to, and how registrations combine.
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "engine/Errors.h"
#include "frame/ClickEvent.h"
#include "frame/ClickEventBase.h"

namespace frametest {
namespace {

constexpr engine::Vec2 kBox{-200, 0};
constexpr engine::Vec2 kOther{200, 0};
constexpr const char* kWarnings[] = {"初期タップウェイト", "連続タップ防止", "高速タップ防止", "ブラックアウト中のタップ防止"};

class TapGuardTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        NewRoom();
    }
    // Two tappable nodes, nothing registered yet.
    void NewRoom() {
        // On the first call room is null and nothing is destroyed. Later calls give each case
        // fresh nodes, so no lock or registration carries over from the case before.
        if (room) world().Destroy(room);
        boxTaps = otherTaps = 0;
        room = Build(R"({"name":"Room","children":[
            {"name":"Box","pos":[-200,0],"components":[{"type":"Image","size":[100,100]}]},
            {"name":"Other","pos":[200,0],"components":[{"type":"Image","size":[100,100]}]}]})");
        box = room->FindChild("Box");
        other = room->FindChild("Other");
    }
    // Both nodes register under id 0; chain chooses between the 1 s lock (false) and the 3-frame
    // lock (true).
    void RegisterCounters(bool chain) {
        ClickEvent::SetOnClickEvent(box, [this] { ++boxTaps; }, chain, 0);
        ClickEvent::SetOnClickEvent(other, [this] { ++otherTaps; }, chain, 0);
    }
    // The guard warnings logged since the log was last cleared.
    static std::vector<std::string> Warnings() {
        // Keeps log order and repeats, so a comparison with a one-element vector also proves that
        // no second guard reported the same tap.
        std::vector<std::string> found;
        for (const auto& line : engine::LogHistory())
            for (const char* w : kWarnings)
                if (line == w) found.push_back(line);
        return found;
    }

    engine::Node* room = nullptr;
    engine::Node* box = nullptr;
    engine::Node* other = nullptr;
    int boxTaps = 0, otherTaps = 0;
};

struct TapAt {
    int frame;            // frames after the registration
    bool onBox;           // else on the other node
    const char* warning;  // nullptr: the tap is accepted
};
struct GuardCase {
    const char* name;
    bool chain;
    std::vector<TapAt> taps;
};

TEST_F(TapGuardTest, GuardsIgnoreTapsForTheirTime) {
    // At 60 frames a second the 0.3 s blind time is 18 frames: a tap at 15 is refused, one at 20
    // taken. The 1 s lock counts from the accepted tap, not from refused ones: after frame 30 the
    // box refuses at 85 (55 frames later) and accepts at 95 (65 frames later). With chain taps, 33
    // is 3 frames after 30 and refused, 34 is 4 after and taken.
    const GuardCase cases[] = {
        {"blind 0.3 s after the node is shown", false,
         {{1, true, "初期タップウェイト"}, {15, true, "初期タップウェイト"}, {20, true, nullptr}}},
        {"1 s lock after a tap, per node", false,
         {{30, true, nullptr},
          {31, true, "連続タップ防止"},  // checked before the 3-frame lock
          {45, false, nullptr},
          {50, false, "連続タップ防止"},
          {60, true, "連続タップ防止"},
          {85, true, "連続タップ防止"},
          {95, true, nullptr}}},
        {"3-frame lock when chain taps are allowed", true,
         {{30, true, nullptr},
          {31, true, "高速タップ防止"},
          {33, true, "高速タップ防止"},
          {34, true, nullptr},
          {36, false, nullptr},
          {37, true, "高速タップ防止"},
          {38, true, nullptr}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewRoom();
        RegisterCounters(c.chain);
        const uint64_t registered = frame();
        for (const auto& tap : c.taps) {
            SCOPED_TRACE("tap at frame " + std::to_string(tap.frame));
            // TapAndStep itself advances one frame, hence the minus 1. After a tap at frame 1, the
            // tap at 15 steps 13 frames and then lands on 15; neighbours such as 30 and 31 step
            // none. Taps must be listed by rising frame, or the difference goes below zero.
            Steps(static_cast<int>(registered + tap.frame - 1 - frame()));
            const int boxBefore = boxTaps, otherBefore = otherTaps;
            engine::ClearLogHistory();
            TapAndStep(tap.onBox ? kBox : kOther);
            ASSERT_EQ(frame(), registered + tap.frame);
            const bool accepted = tap.warning == nullptr;
            EXPECT_EQ(boxTaps - boxBefore, accepted && tap.onBox ? 1 : 0);
            EXPECT_EQ(otherTaps - otherBefore, accepted && !tap.onBox ? 1 : 0);
            EXPECT_EQ(Warnings(), accepted ? std::vector<std::string>{} : std::vector<std::string>{tap.warning});
        }
    }
}

TEST_F(TapGuardTest, EveryTapDuringATransitionIsIgnored) {
    MakeFadeLayer();
    RegisterCounters(true);
    Steps(30);
    BlackOutController::ToBlack([] { BlackOutController::FromBlack(); });
    // One tap goes in per frame, and the fade out and back in is over after the 31st. The next tap
    // counts although it follows a refused one by a single frame, so refused taps start no lock,
    // not even the 3-frame one.
    for (int j = 1; j <= 31; ++j) TapAndStep(kBox);
    EXPECT_EQ(boxTaps, 0);
    EXPECT_EQ(CountLog("ブラックアウト中のタップ防止"), 31u);
    EXPECT_FALSE(BlackOutController::isBlackOuting);
    TapAndStep(kBox);
    EXPECT_EQ(boxTaps, 1) << "the first tap after the transition is accepted";
}

TEST_F(TapGuardTest, HidingAndShowingClearsLocksAndStartsAFreshBlindTime) {
    RegisterCounters(false);
    Steps(30);
    TapAndStep(kBox);
    ASSERT_EQ(boxTaps, 1);
    box->SetActive(false);
    Steps(1);
    box->SetActive(true);
    engine::ClearLogHistory();
    TapAndStep(kBox);
    EXPECT_EQ(Warnings(), std::vector<std::string>{"初期タップウェイト"});
    Steps(20);  // 0.35 s after showing, 0.4 s after the accepted tap
    TapAndStep(kBox);
    EXPECT_EQ(boxTaps, 2) << "the 1 s lock went with the hiding";

    // A node registered while hidden starts its blind time when shown.
    ClickEvent::SetOnClickEvent(other, [this] { ++otherTaps; }, false, 0);
    other->SetActive(false);
    // A blind time counted from the registration would have run out in these 60 frames; the
    // warning shows that it counts from the showing.
    Steps(60);
    other->SetActive(true);
    engine::ClearLogHistory();
    TapAndStep(kOther);
    EXPECT_EQ(Warnings(), std::vector<std::string>{"初期タップウェイト"});
}

TEST_F(TapGuardTest, RegistrationReplacesByIdAndKeepsFirstRegistrationOrder) {
    std::vector<std::string> ran;
    // Id 1 comes first and keeps that place when it is replaced, so the expected order is 1 before
    // 0, not sorted by id.
    ClickEvent::SetOnClickEvent(box, [&] { ran.push_back("first under 1"); }, true, 1);
    ClickEvent::SetOnClickEvent(box, [&] { ran.push_back("first under 0"); }, true, 0);
    ClickEvent::SetOnClickEvent(box, [&] { ran.push_back("second under 0"); }, true, 0);
    ClickEvent::SetOnClickEvent(box, [&] { ran.push_back("second under 1"); }, false, 1);
    Steps(30);
    TapAndStep(kBox);
    EXPECT_EQ(ran, (std::vector<std::string>{"second under 1", "second under 0"}));
    EXPECT_EQ(box->components().size(), 3u) << "one image, one hit area, one click handler";

    // The last registration turned chain taps off: the 1 s lock applies.
    Steps(5);
    // The tap comes 6 frames after the accepted one, past a 3-frame lock but well within 1 s, so
    // the warning tells which lock is in force.
    engine::ClearLogHistory();
    TapAndStep(kBox);
    EXPECT_EQ(Warnings(), std::vector<std::string>{"連続タップ防止"});
}

TEST_F(TapGuardTest, ActionsRegisteredDuringAPassRunFromTheNextTap) {
    std::vector<std::string> ran;
    // This action replaces id 1 and adds id 7 while the pass is running. The first tap still runs
    // the old action under 1 and nothing under 7; the second tap runs both new ones.
    ClickEvent::SetOnClickEvent(box, [&] {
        ran.push_back("outer");
        ClickEvent::SetOnClickEvent(box, [&] { ran.push_back("replacement"); }, true, 1);
        ClickEvent::SetOnClickEvent(box, [&] { ran.push_back("added"); }, true, 7);
    }, true, 0);
    ClickEvent::SetOnClickEvent(box, [&] { ran.push_back("original"); }, true, 1);
    Steps(30);
    TapAndStep(kBox);
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "original"}));
    ran.clear();
    Steps(5);
    TapAndStep(kBox);
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "replacement", "added"}));
}

TEST_F(TapGuardTest, FailingActionEndsItsPassAndTheGameGoesOn) {
    std::vector<std::string> ran;
    ClickEvent::SetOnClickEvent(box, [&] {
        ran.push_back("failing");
        // The error ends the box's pass before id 1 runs, but it is caught and logged on its way
        // up, so the tap on the other node still works.
        throw engine::ContentError("no node named Lid in this layout");
    }, true, 0);
    ClickEvent::SetOnClickEvent(box, [&] { ran.push_back("later"); }, true, 1);
    ClickEvent::SetOnClickEvent(other, [&] { ran.push_back("other"); }, true, 0);
    Steps(30);
    TapAndStep(kBox);
    TapAndStep(kOther);
    EXPECT_EQ(ran, (std::vector<std::string>{"failing", "other"}));
    EXPECT_TRUE(Logged("content error in pointer event: no node named Lid in this layout"));
}

TEST_F(TapGuardTest, EachHandlerKindTakesItsOwnEventWithItsOwnLocks) {
    std::vector<std::string> ran;
    auto record = [&](const char* what) { return [&ran, what] { ran.push_back(what); }; };
    ClickEvent::SetOnEnterEvent(box, record("enter"), false, 0);
    ClickEvent::SetOnPressEvent(box, record("press"), false, 0);
    ClickEvent::SetOnReleaseEvent(box, record("release"), false, 0);
    ClickEvent::SetOnClickEvent(box, record("click"), false, 0);
    ClickEvent::SetOnExitEvent(box, record("exit"), false, 0);
    Steps(30);
    // The Up yields release and then click, and the four events come one frame apart with chain
    // taps off. A lock shared by the handler kinds would refuse what follows the first event.
    for (auto [action, at] : {std::pair{engine::PointerAction::Move, kBox}, {engine::PointerAction::Down, kBox},
                              {engine::PointerAction::Up, kBox}, {engine::PointerAction::Move, kOther}}) {
        world().input().Queue(action, at);
        Steps(1);
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"enter", "press", "release", "click", "exit"}));
}

TEST_F(TapGuardTest, MissingNodeIsAContentError) {
    // The throw comes at the registration itself, not at a later tap.
    EXPECT_THROW(ClickEvent::SetOnClickEvent(nullptr, [] {}, false, 0), engine::ContentError);
}

}  // namespace
}  // namespace frametest
