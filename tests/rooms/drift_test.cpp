// Weightless things drift out to their offset and back, for as long as they
// live, and take their tweens with them when they go.
#include "rooms/Drift.h"

#include <algorithm>

#include "engine/Tween.h"
#include "tests/engine/EngineFixture.h"

namespace {

using enginetest::EngineTest;

class DriftTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        world().MakeCurrent();
    }
};

TEST_F(DriftTest, SwingsBetweenHomeAndTheOffsetAgainAndAgain) {
    engine::Node* pot = Create("Pot");
    pot->localPosition = {100, 40, -2};
    rooms::Drift(pot, {4, 12, 0}, 0.5);

    // Over four swings: every height lies between home and the offset, each
    // swing reaches the top and comes back down, and x and z move with it.
    int peaks = 0, lows = 0;
    bool rising = true;
    float lowest = 1e9f, highest = -1e9f;
    for (int frame = 0; frame < 4 * 60 + 10; ++frame) {
        const float before = pot->localPosition.y;
        Steps(1);
        const engine::Vec3 p = pot->localPosition;
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
        ASSERT_GE(p.y, 40.0f - 1e-3f);
        ASSERT_LE(p.y, 52.0f + 1e-3f);
        EXPECT_FLOAT_EQ(p.z, -2.0f);
        EXPECT_NEAR(p.x - 100.0f, (p.y - 40.0f) / 3.0f, 1e-3f) << "x and y move together";
        if (rising && p.y < before) {
            ++peaks;
            EXPECT_NEAR(before, 52.0f, 0.05f) << "a swing turned before the top";
            rising = false;
        } else if (!rising && p.y > before) {
            ++lows;
            EXPECT_NEAR(before, 40.0f, 0.05f) << "a swing turned before home";
            rising = true;
        }
    }
    EXPECT_GE(peaks, 3);
    EXPECT_GE(lows, 3);
    EXPECT_FLOAT_EQ(highest, 52.0f);
    EXPECT_FLOAT_EQ(lowest, 40.0f);
}

TEST_F(DriftTest, WaitsForItsDelayAndEndsWithItsNode) {
    engine::Node* coin = Create("Coin");
    rooms::Drift(coin, {0, 10, 0}, 0.5, /*delay=*/1.0);
    Steps(55);
    EXPECT_EQ(coin->localPosition.y, 0.0f) << "moved before its delay";
    Steps(30);
    EXPECT_GT(coin->localPosition.y, 0.0f);

    world().Destroy(coin);
    Steps(2);
    EXPECT_EQ(world().tweens().Count(), 0u);
}

}  // namespace
