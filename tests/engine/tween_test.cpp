// The tween service: end values, timing in frames, sequences and killing.
#include "engine/Tween.h"

#include <cmath>

#include "engine/components/Graphic.h"
#include "tests/engine/EngineFixture.h"

namespace {

using namespace engine;
using enginetest::EngineTest;
using enginetest::Events;

using TweenTest = EngineTest;

// Returns the field itself, so a test sets the start value and later reads the result through one
// call. Whatever is neither scale nor rotation falls through to the position.
Vec3& Property(Node& n, TweenProperty p) {
    return p == TweenProperty::LocalScale ? n.localScale
           : p == TweenProperty::Rotation ? n.localRotation
                                          : n.localPosition;
}

// Has to choose the same field as Property for every value, the fallback to position included;
// otherwise a test would watch one field while the tween changes another.
TweenSpec TweenTo(Node* n, TweenProperty p, Vec3 to, double duration) {
    switch (p) {
        case TweenProperty::LocalScale: return LocalScale(n, to, duration);
        case TweenProperty::Rotation: return Rotate(n, to, duration);
        default: return LocalMove(n, to, duration);
    }
}

TEST_F(TweenTest, EndsExactlyOnItsTargetAfterItsDurationInFrames) {
    struct Case {
        TweenProperty property;
        Vec3 from, to;
    };
    // Awkward float pairs: the target must be reached bit for bit, not within rounding.
    const std::vector<Case> cases = {
        {TweenProperty::LocalPosition, {0, 0, 0}, {300, -120, 0}},
        {TweenProperty::LocalPosition, {1000.3f, -0.7f, 5}, {0.1f, 0.3f, -2.9f}},
        {TweenProperty::LocalPosition, {3.0e7f, -1.1e-3f, 0}, {1.1f, 77777.77f, 0}},
        {TweenProperty::LocalScale, {120, 120, 1}, {110.1f, 0.9f, 1}},
        {TweenProperty::Rotation, {0, 0, -5}, {0, 0, 359.99f}},
    };
    // Half a second is 15, 30 and 72 frames at these steps, none of which is an exact binary
    // fraction.
    for (double step : {1.0 / 30, 1.0 / 60, 1.0 / 144}) {
        for (const Case& c : cases) {
            SCOPED_TRACE("step " + std::to_string(step) + ", to x " + std::to_string(c.to.x));
            Node* n = Create("Target");
            Property(*n, c.property) = c.from;
            world().tweens().Play(TweenTo(n, c.property, c.to, 0.5));
            // Rounded, not truncated: a quotient landing just under 15 would otherwise lose a
            // frame and shift both checks below.
            const int frames = static_cast<int>(std::lround(0.5 / step));

            // The last frame is stepped on its own, so that ending one frame early and ending one
            // frame late both fail.
            Steps(frames - 1, step);
            EXPECT_NE(Property(*n, c.property), c.to) << "ended a frame early";
            Steps(1, step);
            EXPECT_EQ(Property(*n, c.property), c.to);
            // Checked before the node is destroyed, so the tween must have left the service in the
            // frame it finished, not because its target went away.
            EXPECT_EQ(world().tweens().Count(), 0u);
            world().Destroy(n);
        }
    }
}

TEST_F(TweenTest, FollowsTheDefaultEaseOut) {
    Node* n = Create("Target");
    world().tweens().Play(LocalMove(n, {100, 0, 0}, 1.0));

    // With a quadratic ease-out the share covered is 1 - (1 - t)², so t = 0.5 gives 0.75, and 0.75
    // of 100 is 75.
    Steps(30);  // half way in time, three quarters of the way with a quadratic ease-out

    EXPECT_NEAR(n->localPosition.x, 75.0f, 0.01f);
}

// The tween is played from an update in frame 3, so frame 4 is its first moving frame and frame 63
// its sixtieth and last. The steps add up as 3 + 1 + 58 + 1.
TEST_F(TweenTest, ATweenStartedDuringAFrameStartsMovingInTheNext) {
    Node* n = Create("Target");
    n->AddComponent<enginetest::LifecycleProbe>()->onUpdate = [&] {
        if (world().clock().frame() == 3) world().tweens().Play(LocalMove(n, {60, 0, 0}, 1.0));
    };
    Steps(3);
    EXPECT_EQ(n->localPosition.x, 0.0f);
    Steps(1);
    EXPECT_GT(n->localPosition.x, 0.0f);
    Steps(58);
    EXPECT_LT(n->localPosition.x, 60.0f);
    Steps(1);
    EXPECT_EQ(n->localPosition.x, 60.0f);
}

TEST_F(TweenTest, SequenceCallbacksRunOnceEachAtTheirTimesInOrder) {
    Node* owner = Create("Owner");
    std::vector<std::pair<std::string, uint64_t>> calls;
    // Each callback holds its name by value but the list by reference, so `calls` has to outlive
    // the sequence.
    auto at = [&](const char* name) {
        return [&calls, name, this] { calls.push_back({name, world().clock().frame()}); };
    };
    Sequence seq = world().tweens().NewSequence(owner);
    // The callbacks are inserted out of time order on purpose, and the two at 0.2 must keep the
    // order they were added in. Append starts at the end of the sequence so far, which is 0.3 from
    // the latest callback, so the move runs from 0.3 to 0.5 and the interval ends at 0.6.
    seq.InsertCallback(0.3, at("c"))
        .InsertCallback(0.1, at("a"))
        .InsertCallback(0.2, at("b1"))
        .InsertCallback(0.2, at("b2"))
        .Append(LocalMove(owner, {10, 0, 0}, 0.2))
        .AppendCallback(at("end"))
        .AppendInterval(0.1)
        .AppendCallback(at("after interval"));
    EXPECT_DOUBLE_EQ(seq.Duration(), 0.6);
    seq.Play();

    // Two seconds, far past the 0.6 the sequence lasts, so a callback that ran again would appear
    // as an extra entry.
    Steps(120);

    // Times turn into frames at 60 a second: 0.1 is frame 6, 0.5 is frame 30, 0.6 is frame 36.
    const std::vector<std::pair<std::string, uint64_t>> expected = {{"a", 6},  {"b1", 12},  {"b2", 12},
                                                                    {"c", 18}, {"end", 30}, {"after interval", 36}};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(world().tweens().Count(), 0u);
}

TEST_F(TweenTest, KillStopsATweenWhereItIsAndDropsTheRestOfASequence) {
    Node* mover = Create("Mover");
    Node* owner = Create("Owner");
    const uint64_t single = world().tweens().Play(LocalMove(mover, {100, 0, 0}, 1.0));
    bool laterCallback = false;
    // Declared ahead of the chain because the first callback captures it by reference. Play
    // returns the id before that callback runs; a copy taken here would still be 0.
    uint64_t seq = 0;
    // Both callbacks are due at 0.1, so the kill must also stop the second one within the same
    // frame. The scale tween would start at 0.1 too, which is why the owner must still have its
    // initial scale at the end.
    seq = world()
              .tweens()
              .NewSequence(owner)
              .InsertCallback(0.1, [&] { world().tweens().Kill(seq); })
              .InsertCallback(0.1, [&] { laterCallback = true; })
              .Append(LocalScale(owner, {5, 5, 5}, 0.5))
              .Play();
    // A quarter of the duration, with the move still well short of 100 when it is killed.
    Steps(15);
    world().tweens().Kill(single);
    const float stoppedAt = mover->localPosition.x;

    // Brings the total to 75 frames, past the 60 the move needed, so a tween that was still alive
    // would have changed x.
    Steps(60);

    EXPECT_GT(stoppedAt, 0.0f);
    EXPECT_EQ(mover->localPosition.x, stoppedAt);
    EXPECT_FALSE(laterCallback);
    EXPECT_EQ(owner->localScale, (Vec3{1, 1, 1}));
    EXPECT_EQ(world().tweens().Count(), 0u);
}

TEST_F(TweenTest, KillTweensOfStopsOnlyThatNodesTweens) {
    Node* a = Create("A");
    Node* b = Create("B");
    world().tweens().Play(LocalMove(a, {10, 0, 0}, 0.5));
    world().tweens().Play(LocalMove(b, {10, 0, 0}, 0.5));
    Steps(1);
    world().tweens().KillTweensOf(a);
    // Both tweens would be over after 30 frames; with the one above this makes 31, so only a
    // killed one can still be short of 10.
    Steps(30);
    EXPECT_LT(a->localPosition.x, 10.0f);
    EXPECT_EQ(b->localPosition.x, 10.0f);
}

TEST_F(TweenTest, FadeTweensTheAlphaOfASpriteRenderer) {
    Node* n = Create("Sprite");
    auto* sprite = n->AddComponent<SpriteRenderer>();
    sprite->color = {0.2f, 0.4f, 0.6f, 1.0f};
    Node* bare = Create("Bare");  // nothing to fade: the tween must do no harm
    world().tweens().Play(Fade(n, 0.3f, 0.5));
    world().tweens().Play(Fade(bare, 0.0f, 0.5));

    Steps(15);
    // Half the time covers three quarters of the change: 1 - 0.7 * 0.75 = 0.475.
    EXPECT_NEAR(sprite->color.a, 1.0f - 0.7f * 0.75f, 1e-4);
    Steps(15);
    // Compares the whole colour, so the fade must leave red, green and blue as they were.
    EXPECT_EQ(sprite->color, (Color{0.2f, 0.4f, 0.6f, 0.3f}));
    // Counts the tween on the bare node as well: with nothing to fade it must still run out and be
    // removed.
    EXPECT_EQ(world().tweens().Count(), 0u);
}

}  // namespace
