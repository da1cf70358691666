// Destroying a node while work of it is pending: tweens, sequences, frame
// tasks, delayed calls and tap handlers must never touch it again. Run these
// under the sanitizers too; most faults here are uses after free.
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

using LifetimeTest = EngineTest;

// Sets a flag when the coroutine frame holding it is destroyed.
struct FrameSentinel {
    // Points to a variable of the test, which must outlive the coroutine frame because the
    // destructor writes through it.
    bool* freed;
    ~FrameSentinel() { *freed = true; }
};

// The count rises after the wait, so starting the task adds nothing and three steps give 3. It
// never returns by itself, so it ends only when something kills it.
Task CountEveryFrame(int* runs) {
    for (;;) {
        co_await NextFrame();
        ++*runs;
    }
}

// Takes a handle, which is kept in the coroutine frame with the other arguments and can be asked
// again after the wait. The sentinel is a local of that frame, so the flag tells whether the
// suspended frame was really freed and not merely left unresumed.
Task DestroyOwnNodeThenWait(World* world, NodeHandle self, bool* reachedDestroy, bool* ranAfter, bool* freed) {
    FrameSentinel sentinel{freed};
    co_await NextFrame();
    // This destroys the node that owns the running task. The frame is still executing and must not
    // be freed inside the call, or the write that follows would land in freed memory.
    world->Destroy(self.get());
    *reachedDestroy = true;  // the rest of this step still runs
    // The task gives up control here for the last time, and from this point its frame can be
    // freed.
    co_await NextFrame();
    *ranAfter = true;
}

Task DestroyOnFirstResume(World* world, NodeHandle victim) {
    co_await NextFrame();
    world->Destroy(victim.get());
}

// The rectangle is placed around the node's own origin, so a tap at the given position hits it.
// With a parent, the position is relative to that parent.
Node* TappableAt(World& world, const std::string& name, Vec2 at, Node* parent = nullptr) {
    Node* n = world.CreateNode(name, parent);
    n->localPosition = {at.x, at.y, 0};
    auto* area = n->AddComponent<HitArea>();
    area->hasRect = true;
    area->rect = {-50, -50, 100, 100};
    return n;
}

// Both events are only queued, so a caller has to run a step before a handler hears them. Two taps
// queued before one step are handled in the same dispatch.
void Tap(World& world, Vec2 at) {
    world.input().Queue(PointerAction::Down, at);
    world.input().Queue(PointerAction::Up, at);
}

TEST_F(LifetimeTest, DestroyingANodeStopsItsTweenAndTheSequencesItOwns) {
    Node* node = Create("Node");
    Node* other = Create("Other");
    world().tweens().Play(LocalMove(node, {100, 0, 0}, 1.0));
    bool callbackRan = false;
    // The sequence belongs to Node but moves Other, which stays alive. So if Other stays put, that
    // is due to the owner's end and not to a missing target.
    world()
        .tweens()
        .NewSequence(node)
        .Insert(0.6, LocalMove(other, {0, 80, 0}, 0.4))
        .InsertCallback(0.8, [&] { callbackRan = true; })
        .Play();

    Steps(24);
    world().Destroy(node);
    // Runs well past the callback's time of 0.8, so a surviving sequence would show itself.
    Steps(90);

    EXPECT_FALSE(callbackRan);
    EXPECT_EQ(other->localPosition, (Vec3{0, 0, 0}));  // the owner's sequence died before its move began
    // Covers the node's own tween and the sequence together.
    EXPECT_EQ(world().tweens().Count(), 0u);
}

TEST_F(LifetimeTest, ASequenceCallbackThatDestroysItsOwnerEndsTheSequence) {
    Node* owner = Create("Owner");
    Events order;
    // Two callbacks share the time 0.2, so both are due when the first destroys the owner. Ending
    // the sequence only from the next frame on would still let "same time" through.
    world()
        .tweens()
        .NewSequence(owner)
        .InsertCallback(0.2,
                        [&] {
                            order.push_back("first");
                            world().Destroy(owner);
                        })
        .InsertCallback(0.2, [&] { order.push_back("same time"); })
        .InsertCallback(0.5, [&] { order.push_back("later"); })
        .Play();

    Steps(60);

    EXPECT_EQ(order, Events{"first"});
    EXPECT_EQ(world().tweens().Count(), 0u);
}

// Only the parent is destroyed, so the child's unchanged count shows that the tasks of the whole
// subtree are killed.
TEST_F(LifetimeTest, DestroyingANodeKillsTheFrameTasksOfItsComponents) {
    Node* parent = Create("Parent");
    Node* child = Create("Child", parent);
    int parentRuns = 0, childRuns = 0;
    parent->AddComponent<LifecycleProbe>()->StartTask(CountEveryFrame(&parentRuns));
    child->AddComponent<LifecycleProbe>()->StartTask(CountEveryFrame(&childRuns));
    Steps(3);
    // Fixes the starting count. Without it, tasks that never ran would pass the checks after the
    // destruction.
    ASSERT_EQ(parentRuns, 3);

    world().Destroy(parent);
    Steps(5);

    EXPECT_EQ(parentRuns, 3);
    EXPECT_EQ(childRuns, 3);
    EXPECT_EQ(world().scheduler().Count(), 0u);
}

TEST_F(LifetimeTest, ATaskThatDestroysItsOwnNodeIsNeverResumedAgain) {
    Node* node = Create("Node");
    bool reachedDestroy = false, ranAfter = false, freed = false;
    // The task gets pointers to the test's locals, and the frame must be gone before they are.
    // Checking the freed flag after the steps confirms this.
    node->AddComponent<LifecycleProbe>()->StartTask(
        DestroyOwnNodeThenWait(&world(), node->handle(), &reachedDestroy, &ranAfter, &freed));

    Steps(5);

    EXPECT_TRUE(reachedDestroy);
    EXPECT_FALSE(ranAfter);
    EXPECT_TRUE(freed);
    EXPECT_EQ(world().scheduler().Count(), 0u);
}

TEST_F(LifetimeTest, ATaskOfANodeDestroyedEarlierInTheSamePassDoesNotRun) {
    Node* killer = Create("Killer");
    Node* victim = Create("Victim");
    int victimRuns = 0;
    // Started before the victim's task and therefore resumed first in the pass. The test rests on
    // this order, since the victim's count must be 0 even in the very first step.
    killer->AddComponent<LifecycleProbe>()->StartTask(DestroyOnFirstResume(&world(), victim->handle()));
    victim->AddComponent<LifecycleProbe>()->StartTask(CountEveryFrame(&victimRuns));

    Steps(3);

    EXPECT_EQ(victimRuns, 0);
    EXPECT_EQ(world().scheduler().Count(), 0u);
}

// Deactivates the node once directly and once through its parent. Both times it is switched back
// on at once, so no step sees it inactive and the kill has to happen in the call itself.
TEST_F(LifetimeTest, DeactivatingANodeKillsItsTasksForGood) {
    Node* parent = Create("Parent");
    Node* node = Create("Node", parent);
    int ownRuns = 0, viaParentRuns = 0;
    node->AddComponent<LifecycleProbe>()->StartTask(CountEveryFrame(&ownRuns));
    Steps(2);
    node->SetActive(false);
    node->SetActive(true);
    // A new task on the reactivated node runs normally, so the earlier kill does not block later
    // ones.
    node->AddComponent<LifecycleProbe>()->StartTask(CountEveryFrame(&viaParentRuns));
    Steps(2);
    parent->SetActive(false);
    parent->SetActive(true);
    Steps(5);

    // The first task counted only the two steps before the switch. The second likewise has its two
    // steps and gains nothing from the five that follow the parent's switch.
    EXPECT_EQ(ownRuns, 2);
    EXPECT_EQ(viaParentRuns, 2);
    EXPECT_EQ(world().scheduler().Count(), 0u);
}

TEST_F(LifetimeTest, ADelayedCallOfADestroyedNodeIsDropped) {
    Node* node = Create("Node");
    auto* probe = node->AddComponent<LifecycleProbe>();
    bool fired = false;
    // The delayed call finds its operation by name, so the name bound here has to match the one
    // given to Invoke.
    probe->BindOp("Fire", [&] { fired = true; });
    probe->Invoke("Fire", 0.5);
    Steps(10);

    world().Destroy(node);
    Steps(60);

    EXPECT_FALSE(fired);
    // The entry itself has to be gone, not just skipped when it falls due.
    EXPECT_EQ(world().PendingDelays(), 0u);
}

TEST_F(LifetimeTest, ADelayedCallDueTogetherWithOneThatDestroysItsNodeIsDropped) {
    Node* killer = Create("Killer");
    Node* victim = Create("Victim");
    auto* k = killer->AddComponent<LifecycleProbe>();
    auto* v = victim->AddComponent<LifecycleProbe>();
    // Taken while the node exists, because the raw pointer can no longer be asked once the kill
    // has run.
    const NodeHandle victimHandle = victim->handle();
    bool victimFired = false;
    k->BindOp("Kill", [&] { world().Destroy(victim); });
    v->BindOp("Fire", [&] { victimFired = true; });
    k->Invoke("Kill", 0.2);
    v->Invoke("Fire", 0.21);  // due in the same frame, after the kill

    Steps(30);

    EXPECT_FALSE(victimFired);
    EXPECT_FALSE(victimHandle.alive());
    EXPECT_EQ(world().PendingDelays(), 0u);
}

// The call is left pending when its node goes, and a new node then takes over the same slot.
// Matching by slot index alone would deliver it to the wrong node.
TEST_F(LifetimeTest, ADelayedCallNeverReachesALaterNodeInTheSameSlot) {
    Node* first = Create("First");
    const NodeHandle firstHandle = first->handle();
    auto* firstProbe = first->AddComponent<LifecycleProbe>();
    firstProbe->BindOp("Fire", [] {});
    firstProbe->Invoke("Fire", 0.5);
    world().Destroy(first);
    Steps(1);  // frees the slot

    Node* second = Create("Second");
    // If the slot were not reused, the test would pass without testing anything, so it stops here
    // instead.
    ASSERT_EQ(second->handle().id().index, firstHandle.id().index) << "the test needs the slot to be reused";
    bool secondFired = false;
    // Binds the same name as the first node did, so a misdirected call would find an operation to
    // run and set the flag.
    second->AddComponent<LifecycleProbe>()->BindOp("Fire", [&] { secondFired = true; });
    Steps(60);

    EXPECT_FALSE(secondFired);
    EXPECT_FALSE(firstHandle.alive());
}

// Both handlers sit on one node and the first is called first. Its action destroys the node while
// the handlers are still being served, and the second must then be passed over.
TEST_F(LifetimeTest, ATapHandlerThatDestroysItsOwnNodeIsTheLastToHearTheTap) {
    Node* button = TappableAt(world(), "Button", {0, 0});
    auto* first = button->AddComponent<TapHandler>();
    auto* second = button->AddComponent<TapHandler>();
    int secondHeard = 0;
    first->action = [&](PointerEvent) { world().Destroy(button); };
    second->action = [&](PointerEvent) { ++secondHeard; };

    Tap(world(), {0, 0});
    Steps(2);

    EXPECT_EQ(secondHeard, 0);
    EXPECT_EQ(world().NodeCount(), 0u);
}

TEST_F(LifetimeTest, ANodeDestroyedByAnotherTapInTheSameDispatchHearsNothing) {
    Node* killer = TappableAt(world(), "Killer", {-200, 0});
    Node* victim = TappableAt(world(), "Victim", {200, 0});
    int victimHeard = 0;
    killer->AddComponent<TapHandler>()->action = [&](PointerEvent) { world().Destroy(victim); };
    // Listens to the press as well as the click, so either half of the second tap would raise the
    // count.
    victim->AddComponent<TapHandler>(std::set{PointerEvent::Press, PointerEvent::Click})->action = [&](PointerEvent) {
        ++victimHeard;
    };

    // Both taps are queued before the single step, so the victim dies between two events of one
    // dispatch.
    Tap(world(), {-200, 0});
    Tap(world(), {200, 0});
    Steps(1);

    EXPECT_EQ(victimHeard, 0);
}

// The two areas overlap and the child is the one due to be clicked. Release comes before click, so
// the parent's handler can destroy the child between the two, and the click's target must be
// checked again before delivery.
TEST_F(LifetimeTest, AReleaseHandlerThatDestroysTheClickReceiverPreventsTheClick) {
    Node* parent = TappableAt(world(), "Parent", {0, 0});
    Node* child = TappableAt(world(), "Child", {0, 0}, parent);
    int clicks = 0;
    parent->AddComponent<TapHandler>(std::set{PointerEvent::Release})->action = [&](PointerEvent) {
        world().Destroy(child);
    };
    child->AddComponent<TapHandler>()->action = [&](PointerEvent) { ++clicks; };

    Tap(world(), {0, 0});
    Steps(1);

    EXPECT_EQ(clicks, 0);
}

// Down and Up are sent in separate steps, so the pressed node has to be forgotten across frames as
// well as within one. The handler listens to all three events, so the single Press entry proves
// that the later two were dropped.
TEST_F(LifetimeTest, APressHandlerThatDestroysItsNodeGetsNoReleaseOrClick) {
    Node* node = TappableAt(world(), "Node", {0, 0});
    auto* handler =
        node->AddComponent<TapHandler>(std::set{PointerEvent::Press, PointerEvent::Release, PointerEvent::Click});
    std::vector<PointerEvent> heard;
    handler->action = [&](PointerEvent e) {
        heard.push_back(e);
        world().Destroy(node);
    };

    world().input().Queue(PointerAction::Down, {0, 0});
    Steps(1);
    world().input().Queue(PointerAction::Up, {0, 0});
    Steps(1);

    EXPECT_EQ(heard, std::vector{PointerEvent::Press});
}

TEST_F(LifetimeTest, AComponentAddedWhileItsNodeIsDestroyedDoesNoHarm) {
    Node* node = Create("Node");
    const NodeHandle handle = node->handle();
    auto* probe = node->AddComponent<LifecycleProbe>();
    // Adds to the component list from inside the teardown that is going through it, once while
    // disabling and once while destroying. The added components must go away with the node.
    probe->onDisable = [node] { node->AddComponent<LifecycleProbe>(); };
    probe->onDestroy = [node] { node->AddComponent<TapHandler>(); };

    world().Destroy(node);
    Steps(1);

    EXPECT_FALSE(handle.alive());
    EXPECT_EQ(world().NodeCount(), 0u);
}

TEST_F(LifetimeTest, HandlesAndRefsReadAsGoneAfterDestroyAndCheckedUseIsAContentError) {
    Node* parent = Create("Parent");
    Node* child = Create("Child", parent);
    const NodeHandle parentHandle = parent->handle(), childHandle = child->handle();
    const Ref<LifecycleProbe> ref(child->AddComponent<LifecycleProbe>());
    ASSERT_TRUE(childHandle.alive());
    ASSERT_TRUE(ref.alive());

    // The checks below run without a step in between, so handles and refs must read as gone as
    // soon as Destroy returns, for the child as well as for the node named.
    world().Destroy(parent);

    EXPECT_FALSE(parentHandle.alive());
    EXPECT_EQ(childHandle.get(), nullptr);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
    // Asking with get() gives null, whereas the arrow throws, so a forgotten check ends in a
    // content error and not in an access to a destroyed node.
    EXPECT_THROW(childHandle->name(), ContentError);
    EXPECT_THROW((void)ref->updates, ContentError);
    // Guard catches the content error, logs it under the label given and returns false to say that
    // the call did not complete.
    EXPECT_FALSE(World::Guard("dead handle", [&] { childHandle->SetActive(false); }));
    EXPECT_TRUE(Logged("content error in dead handle: use of a destroyed node"));
}

TEST_F(LifetimeTest, AContentErrorInOneUpdateIsLoggedAndTheFrameGoesOn) {
    Node* gone = Create("Gone");
    const NodeHandle goneHandle = gone->handle();
    world().Destroy(gone);
    Node* node = Create("Node");
    // Throws in every update, through the checked arrow of a handle to a destroyed node.
    node->AddComponent<LifecycleProbe>()->onUpdate = [&] { goneHandle->SetName("x"); };
    auto* healthy = Create("Healthy")->AddComponent<LifecycleProbe>();

    Steps(2);

    // Both steps reached the healthy component, so the error cost neither the rest of its frame
    // nor the next one.
    EXPECT_EQ(healthy->updates, 2);
    EXPECT_TRUE(Logged("content error in Update: use of a destroyed node"));
}

TEST_F(LifetimeTest, AHandleNeverResolvesToALaterNodeInItsSlot) {
    Node* first = Create("First");
    const NodeHandle old = first->handle();
    const Ref<LifecycleProbe> oldRef(first->AddComponent<LifecycleProbe>());
    world().Destroy(first);
    // The slot becomes free for reuse only in a step after the destruction, so without this the
    // second node would get a different one.
    Steps(1);

    Node* second = Create("Second");
    second->AddComponent<LifecycleProbe>();

    ASSERT_EQ(second->handle().id().index, old.id().index) << "the test needs the slot to be reused";
    EXPECT_FALSE(old.alive());
    EXPECT_FALSE(oldRef.alive());
    // The two handles share an index and must still differ, so comparing handles has to take in
    // more than the slot.
    EXPECT_FALSE(old == second->handle());
}

}  // namespace
