// One scenario of tweens, sequence callbacks, delayed calls and timed tasks
// must end the same way whatever the frame rate, with every step happening in
// the first frame at or after its nominal time (waits do not drift).
#include <cmath>

#include "engine/Tween.h"
#include "tests/engine/EngineFixture.h"

namespace {

using namespace engine;
using enginetest::EngineTest;
using enginetest::LifecycleProbe;

struct Happening {
    std::string what;
    double at;  // game time of the frame it happened in
};

struct Outcome {
    Vec3 moverPosition;
    Vec3 moverPositionAtCallback;
    int value = 0;
    std::vector<Happening> happenings;
};

Task WaitThreeTimes(World* world, std::vector<Happening>* out) {
    for (int i = 1; i <= 3; ++i) {
        co_await Seconds(0.3);
        out->push_back({"wait " + std::to_string(i), world->clock().time()});
    }
}

// Runs the scenario in a world of its own for three seconds of game time.
Outcome RunScenario(double step) {
    Outcome out;
    World world;
    Node* mover = world.CreateNode("Mover");
    mover->localPosition = {-12.5f, 40.25f, 0};
    auto* director = world.CreateNode("Director")->AddComponent<LifecycleProbe>();
    director->BindOp("SetValue", [&] {
        out.value = 42;
        out.happenings.push_back({"delayed call", world.clock().time()});
    });
    world.tweens()
        .NewSequence(&director->node())
        .Append(LocalMove(mover, {310.75f, -120.5f, 0}, 0.5))
        .InsertCallback(1.0,
                        [&, mover] {
                            out.moverPositionAtCallback = mover->localPosition;
                            out.happenings.push_back({"callback", world.clock().time()});
                            director->Invoke("SetValue", 1.2);
                        })
        .Play();
    director->StartTask(WaitThreeTimes(&world, &out.happenings));

    const int frames = static_cast<int>(std::ceil(3.0 / step));
    for (int i = 0; i < frames; ++i) world.Step(step);
    out.moverPosition = mover->localPosition;
    return out;
}

using DeterminismTest = EngineTest;

TEST_F(DeterminismTest, TheSameScenarioEndsTheSameAtEveryFrameRate) {
    const Vec3 target{310.75f, -120.5f, 0};
    const std::vector<std::pair<std::string, double>> nominal = {
        {"wait 1", 0.3}, {"wait 2", 0.6}, {"wait 3", 0.9}, {"callback", 1.0}, {"delayed call", 2.2}};

    // 0.035 s divides none of the times, so every step fires late and must
    // pass its lateness on.
    for (double step : {1.0 / 30, 1.0 / 60, 1.0 / 144, 0.035}) {
        SCOPED_TRACE("step " + std::to_string(step));
        const Outcome out = RunScenario(step);

        EXPECT_EQ(out.moverPosition, target);
        EXPECT_EQ(out.moverPositionAtCallback, target);
        EXPECT_EQ(out.value, 42);
        ASSERT_EQ(out.happenings.size(), nominal.size());
        for (size_t i = 0; i < nominal.size(); ++i) {
            EXPECT_EQ(out.happenings[i].what, nominal[i].first);
            EXPECT_GE(out.happenings[i].at, nominal[i].second - 1e-9) << nominal[i].first << " came early";
            EXPECT_LT(out.happenings[i].at, nominal[i].second + step - 1e-9) << nominal[i].first << " drifted late";
        }
    }
}

}  // namespace
