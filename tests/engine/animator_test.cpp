// Node animations: keys are sampled over the clip, and an event at the end of
// a clip calls its operation exactly once, in the frame the clip ends.
#include "engine/components/Animator.h"

#include <cmath>

#include "engine/components/Graphic.h"
#include "tests/engine/EngineFixture.h"

namespace {

using namespace engine;
using enginetest::EngineTest;
using enginetest::LifecycleProbe;
using nlohmann::json;

using AnimatorTest = EngineTest;

const json kClips = json::parse(R"({
    "play": "In",
    "clips": {"In": {"length": 1,
        "tracks": [{"property": "position", "keys": [[0, [0, 0, 0]], [1, [100, 50, 0]]]},
                   {"node": "Child", "property": "alpha", "keys": [[0, 0], [0.5, 1]]}],
        "events": [{"time": 1, "op": "EndAnimation"}]}}})");

TEST_F(AnimatorTest, AnEventAtTheEndOfAClipFiresOnceWhenTheClipEnds) {
    for (double step : {1.0 / 30, 1.0 / 60, 1.0 / 144}) {
        SCOPED_TRACE("step " + std::to_string(step));
        Node* n = Create("Animated");
        Create("Child", n)->AddComponent<SpriteRenderer>()->color.a = 0.3f;
        std::vector<uint64_t> firedIn;
        n->AddComponent<LifecycleProbe>()->BindOp("EndAnimation", [&] { firedIn.push_back(world().clock().frame()); });
        auto* animator = n->AddComponent<Animator>();
        animator->Configure(kClips);
        animator->Play("In");
        const uint64_t start = world().clock().frame();
        const int frames = static_cast<int>(std::lround(1.0 / step));

        Steps(frames / 2, step);
        EXPECT_NEAR(n->localPosition.x, 50.0f, 0.01f);
        EXPECT_NEAR(n->FindChild("Child")->GetComponent<SpriteRenderer>()->color.a, 1.0f, 1e-5);
        Steps(frames - frames / 2, step);
        EXPECT_EQ(n->localPosition, (Vec3{100, 50, 0}));
        Steps(frames, step);

        EXPECT_EQ(firedIn, std::vector<uint64_t>{start + frames});
        EXPECT_FALSE(animator->IsPlaying());
        world().Destroy(n);
    }
}

// A named trigger starts its clip from the beginning; a looping clip calls its
// event once per round and keeps its keys inside the loop; a trigger or clip
// the animator lacks is logged and changes nothing.
TEST_F(AnimatorTest, TriggersStartClipsAndLoopsCallTheirEventOncePerRound) {
    Node* n = Create("Lever");
    std::vector<double> ticks;
    n->AddComponent<LifecycleProbe>()->BindOp("Tick", [&] { ticks.push_back(world().clock().time()); });
    auto* animator = n->AddComponent<Animator>();
    animator->Configure(json::parse(R"({
        "triggers": {"Wobble": "Loop"},
        "clips": {"Loop": {"length": 0.5, "loop": true,
            "tracks": [{"property": "rotation", "keys": [[0, 0], [0.25, 10], [0.5, 0]]}],
            "events": [{"time": 0.25, "op": "Tick"}]}}})"));
    Steps(10);
    EXPECT_FALSE(animator->IsPlaying()) << "no clip plays before the trigger";

    const double started = world().clock().time();
    animator->SetTrigger("Wobble");
    EXPECT_EQ(animator->current(), "Loop");
    Steps(15);  // a quarter of a second: the peak of the first round
    EXPECT_NEAR(n->localRotation.z, 10.0f, 1e-3);
    Steps(105);  // two whole seconds in all: four rounds
    EXPECT_TRUE(animator->IsPlaying());
    ASSERT_EQ(ticks.size(), 4u);
    for (size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i] - started, 0.25 + 0.5 * i, 1.0 / 60 + 1e-9) << i;
    EXPECT_NEAR(n->localRotation.z, 0.0f, 1e-3);

    animator->SetTrigger("Jump");
    animator->Play("Missing");
    EXPECT_EQ(animator->current(), "Loop");
    EXPECT_TRUE(Logged("animation Lever has no trigger Jump"));
    EXPECT_TRUE(Logged("animation Lever has no clip Missing"));
}

}  // namespace
