// The order of work inside a frame and the timing of frame tasks, counted in
// frames.
#include "engine/Errors.h"
#include "engine/Input.h"
#include "engine/Tween.h"
#include "engine/components/HitArea.h"
#include "tests/engine/EngineFixture.h"

namespace {

using namespace engine;
using enginetest::EngineTest;
using enginetest::Events;
using enginetest::LifecycleProbe;
using enginetest::TapHandler;

// The frame is written before the first suspension and again after it, so the pair shows both
// whether the body ran at once and how long the wait took. The coroutine keeps only the pointers,
// so the variables they point to must live until the task has resumed.
Task RecordResume(World* world, WaitAwaiter wait, uint64_t* startedIn, uint64_t* resumedIn) {
    *startedIn = world->clock().frame();
    co_await wait;
    *resumedIn = world->clock().frame();
}

// The same awaiter object is awaited in each round, so waiting on it must not use it up. Each
// entry is the frame in which one wait ended.
Task RecordEachWait(World* world, WaitAwaiter wait, int times, std::vector<uint64_t>* frames) {
    for (int i = 0; i < times; ++i) {
        co_await wait;
        frames->push_back(world->clock().frame());
    }
}

// The throw comes after the wait, so the error arises while the task is being resumed in a frame
// and not inside StartTask. The count goes up before the throw, which makes a second resume
// visible.
Task ThrowOnFirstResume(int* runs) {
    co_await NextFrame();
    ++*runs;
    throw ContentError("broken step");
}

// This task never finishes by itself, so it stays in the scheduler's count for as long as its
// owner lives.
Task CountEveryFrame(int* runs) {
    for (;;) {
        co_await NextFrame();
        ++*runs;
    }
}

// The function is taken by value because the coroutine must own it across the wait; a reference to
// a temporary lambda would dangle by the time it is called.
Task RunAfter(WaitAwaiter wait, std::function<void()> fn) {
    co_await wait;
    fn();
}

// Where a task is started from. All but the first start it in frame 3.
enum class StartFrom { BeforeFirstFrame, Update, TaskPass, TweenCallback, DelayedCall };

const char* Name(StartFrom from) {
    switch (from) {
        case StartFrom::BeforeFirstFrame: return "BeforeFirstFrame";
        case StartFrom::Update: return "Update";
        case StartFrom::TaskPass: return "TaskPass";
        case StartFrom::TweenCallback: return "TweenCallback";
        case StartFrom::DelayedCall: return "DelayedCall";
    }
    return "";
}

// The wait's name becomes part of the test's name, so it may hold only letters, digits and
// underscores, and each pair of start and name must be unique.
struct TimingCase {
    StartFrom from;
    const char* waitName;
    WaitAwaiter wait;
    uint64_t framesLater;  // resumed in start frame + this
};

class TaskTimingTest : public EngineTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(TaskTimingTest, RunsAtOnceAndResumesExactlyWhenItsWaitIsOver) {
    const TimingCase& tc = GetParam();
    constexpr uint64_t kStartFrame = 3;
    auto* starter = Create("Starter")->AddComponent<LifecycleProbe>();
    uint64_t startedIn = 0, resumedIn = 0;
    // Everything is captured by reference, since the callbacks below call this during Steps, while
    // the locals of the test are still alive.
    auto start = [&] { starter->StartTask(RecordResume(&world(), tc.wait, &startedIn, &resumedIn)); };
    uint64_t expectedStart = kStartFrame;

    switch (tc.from) {
        // No frame has run yet, so the clock reads 0 and the first frame stepped afterwards is
        // frame 1.
        case StartFrom::BeforeFirstFrame:
            expectedStart = 0;
            start();
            EXPECT_EQ(resumedIn, 0u) << "the part after the first wait ran at once";
            break;
        case StartFrom::Update:
            // The update hook runs in every frame; the check on the frame number keeps it from
            // starting a new task each time.
            starter->onUpdate = [&] {
                if (world().clock().frame() == kStartFrame) start();
            };
            break;
        // The outer task starts the inner one while tasks are being resumed. The inner one must
        // not be resumed again in that same pass, even after a wait of zero.
        case StartFrom::TaskPass: starter->StartTask(RunAfter(Frames(kStartFrame), start)); break;
        case StartFrom::TweenCallback:
            // Dividing by 60.0 keeps this in floating point: 3 / 60.0 is 0.05 s, due in frame 3,
            // while an integer division would give 0.
            world().tweens().NewSequence(&starter->node()).InsertCallback(kStartFrame / 60.0, start).Play();
            break;
        case StartFrom::DelayedCall:
            starter->BindOp("Start", start);
            starter->Invoke("Start", kStartFrame / 60.0);
            break;
    }
    // The latest resume expected is in frame 3 + 30 = 33, so 60 frames leave room to see one that
    // comes late.
    Steps(60);

    EXPECT_EQ(startedIn, expectedStart);
    EXPECT_EQ(resumedIn, expectedStart + tc.framesLater);
}

// Waits of zero frames or zero seconds still end one frame later, so a loop around them cannot
// hang a frame. Half a second is 30 frames of 1/60 s, counted from the frame the task started in,
// whichever part of the frame that was.
INSTANTIATE_TEST_SUITE_P(Frames, TaskTimingTest,
                         ::testing::ValuesIn(std::vector<TimingCase>{
                             {StartFrom::BeforeFirstFrame, "NextFrame", NextFrame(), 1},
                             {StartFrom::BeforeFirstFrame, "Frames4", Frames(4), 4},
                             {StartFrom::BeforeFirstFrame, "Frames0", Frames(0), 1},
                             {StartFrom::BeforeFirstFrame, "Seconds0", Seconds(0), 1},
                             {StartFrom::BeforeFirstFrame, "Seconds05", Seconds(0.5), 30},
                             {StartFrom::Update, "NextFrame", NextFrame(), 1},
                             {StartFrom::Update, "Frames4", Frames(4), 4},
                             {StartFrom::Update, "Seconds0", Seconds(0), 1},
                             {StartFrom::Update, "Seconds05", Seconds(0.5), 30},
                             {StartFrom::TaskPass, "NextFrame", NextFrame(), 1},
                             {StartFrom::TaskPass, "Seconds0", Seconds(0), 1},
                             {StartFrom::TaskPass, "Seconds05", Seconds(0.5), 30},
                             {StartFrom::TweenCallback, "NextFrame", NextFrame(), 1},
                             {StartFrom::TweenCallback, "Seconds05", Seconds(0.5), 30},
                             {StartFrom::DelayedCall, "NextFrame", NextFrame(), 1},
                             {StartFrom::DelayedCall, "Seconds05", Seconds(0.5), 30},
                         }),
                         [](const auto& info) {
                             // Gives names such as "Update_Frames4", so a failure tells which
                             // start and which wait broke.
                             return std::string(Name(info.param.from)) + "_" + info.param.waitName;
                         });

using FrameRulesTest = EngineTest;

TEST_F(FrameRulesTest, RepeatedWaitsAreCountedFromWhenTheyWereDue) {
    auto* owner = Create("Owner")->AddComponent<LifecycleProbe>();
    std::vector<uint64_t> byFrames, bySeconds;
    owner->StartTask(RecordEachWait(&world(), Frames(2), 3, &byFrames));
    // At 0.1 s a frame, 0.25 s waits end in frames 3 (0.3), 5 (0.5), 8 (0.8) and 10 (1.0):
    // a wait that ends late does not push back the next one.
    owner->StartTask(RecordEachWait(&world(), Seconds(0.25), 4, &bySeconds));

    Steps(12, 0.1);

    // Both tasks start before the first frame, so the counts begin at 0. If each wait were counted
    // from the frame it really ended in, the second list would be 3, 6, 9, 12: 0.3 + 0.25 is first
    // reached at 0.6, and so on.
    EXPECT_EQ(byFrames, (std::vector<uint64_t>{2, 4, 6}));
    EXPECT_EQ(bySeconds, (std::vector<uint64_t>{3, 5, 8, 10}));
}

TEST_F(FrameRulesTest, ATaskStoppedByAnErrorIsLoggedAndTheOthersGoOn) {
    auto* owner = Create("Owner")->AddComponent<LifecycleProbe>();
    int broken = 0, healthy = 0;
    owner->StartTask(ThrowOnFirstResume(&broken));
    owner->StartTask(CountEveryFrame(&healthy));

    Steps(3);

    // Three frames ran but the broken task was resumed once, so an error ends it for good. The
    // healthy task's 3 includes the frame of the throw, and the scheduler's count of 1 is that
    // task alone.
    EXPECT_EQ(broken, 1);
    EXPECT_EQ(healthy, 3);
    EXPECT_EQ(world().scheduler().Count(), 1u);
    EXPECT_TRUE(Logged("frame task stopped by an error: broken step"));
}

TEST_F(FrameRulesTest, DelayedCallsDueTogetherRunEarliestFirstAndNewOnesWaitAFrame) {
    auto* owner = Create("Owner")->AddComponent<LifecycleProbe>();
    std::vector<std::pair<std::string, uint64_t>> calls;
    // The returned closure copies the name pointer and refers to the list, so it stays valid after
    // this helper has returned. Each entry pairs a call with the frame it ran in.
    auto record = [&](const char* name) {
        return [&calls, name, this] { calls.push_back({name, world().clock().frame()}); };
    };
    owner->BindOp("A", record("A"));
    owner->BindOp("C", record("C"));
    owner->BindOp("Again", record("Again"));
    owner->BindOp("B", [&, record] {
        record("B")();
        // A delay of 0 is due at once, yet the call must wait for frame 2. Otherwise an operation
        // that invokes itself without delay would keep the frame from ending.
        owner->Invoke("Again", 0);
    });
    // They are asked for in the order C, A, B, and a single step of 0.5 s makes all three due, so
    // the expected A, B, C can come only from their due times.
    owner->Invoke("C", 0.3);
    owner->Invoke("A", 0.1);
    owner->Invoke("B", 0.2);

    Steps(3, 0.5);

    const std::vector<std::pair<std::string, uint64_t>> expected = {{"A", 1}, {"B", 1}, {"C", 1}, {"Again", 2}};
    EXPECT_EQ(calls, expected);
}

TEST_F(FrameRulesTest, OneFrameRunsInputUpdateTasksTweensAndDelayedCallsInThatOrder) {
    constexpr uint64_t kFrame = 5;
    Node* node = Create("Node");
    auto* area = node->AddComponent<HitArea>();
    area->hasRect = true;
    area->rect = {-10, -10, 20, 20};
    auto* probe = node->AddComponent<LifecycleProbe>();
    Events order;
    auto record = [&](const char* what) {
        // Update runs in every frame, so the list takes entries from frame 5 alone. A step that
        // happens a frame early or late is then missing from the order.
        return [&order, what, this] {
            if (world().clock().frame() == kFrame) order.push_back(what);
        };
    };
    node->AddComponent<TapHandler>(std::set{PointerEvent::Press})->action = [&](PointerEvent) { record("input")(); };
    probe->onUpdate = record("update");
    probe->StartTask(RunAfter(Frames(kFrame), record("task")));
    world().tweens().NewSequence(node).InsertCallback(kFrame / 60.0, record("tween")).Play();
    probe->BindOp("Delayed", record("delayed call"));
    probe->Invoke("Delayed", kFrame / 60.0);

    // After four frames the press is queued, so it is dispatched in frame 5 together with the
    // other four. It lands on the centre of the 20 x 20 area, which the tap handler needs to
    // receive it.
    Steps(kFrame - 1);
    world().input().Queue(PointerAction::Down, {0, 0});
    Steps(3);

    EXPECT_EQ(order, (Events{"input", "update", "task", "tween", "delayed call"}));
}

TEST_F(FrameRulesTest, NodesAndComponentsCreatedDuringUpdateAreFirstUpdatedNextFrame) {
    auto* creator = Create("Creator")->AddComponent<LifecycleProbe>();
    Node* existing = Create("Existing");
    LifecycleProbe* created = nullptr;
    LifecycleProbe* added = nullptr;
    creator->onUpdate = [&] {
        // Creation happens in the first frame only; a second pair would replace the pointers that
        // are checked below.
        if (created) return;
        created = Create("Created")->AddComponent<LifecycleProbe>();
        added = existing->AddComponent<LifecycleProbe>();
    };

    Steps(1);
    // Stops the test here if the hook never ran, before the null pointers are read.
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->updates, 0);
    EXPECT_EQ(added->updates, 0);

    Steps(1);
    EXPECT_EQ(created->updates, 1);
    EXPECT_EQ(added->updates, 1);
}

TEST_F(FrameRulesTest, ANodeDestroyedDuringUpdateIsNotVisitedAgainInThatPass) {
    Node* killer = Create("Killer");
    Node* sibling = Create("Sibling");
    Node* cousinParent = Create("CousinParent");
    Node* cousin = Create("Cousin", cousinParent);
    int visits = 0;
    // The sibling is listed twice and so gets two probes: neither component of a destroyed node
    // may be updated. The cousin is not destroyed directly but goes with its parent.
    for (Node* victim : {sibling, sibling, cousin})
        victim->AddComponent<LifecycleProbe>()->onUpdate = [&] { ++visits; };
    bool done = false, stillReadable = false;
    killer->AddComponent<LifecycleProbe>()->onUpdate = [&] {
        // From the second frame on the victims' memory may be gone, so the hook must not touch
        // them again.
        if (done) return;
        done = true;
        world().Destroy(sibling);
        world().Destroy(cousinParent);
        stillReadable = sibling->destroyed() && sibling->name() == "Sibling";  // memory lives until the frame ends
    };

    Steps(2);

    EXPECT_TRUE(stillReadable);
    EXPECT_EQ(visits, 0);
    // Only the killer is left: the sibling, the cousin's parent and the cousin have all been
    // removed.
    EXPECT_EQ(world().NodeCount(), 1u);
}

}  // namespace
