// The fade layer: frame-exact ramps, the finish action in the black, and the
// flag that blocks taps for the whole transition.
#include "frame/BlackOutController.h"

#include <vector>

#include "engine/Errors.h"
#include "engine/Log.h"
#include "engine/World.h"

#include "FrameFixture.h"

namespace frametest {
namespace {

using BlackOutTest = FrameTest;

TEST_F(BlackOutTest, FadeLayerRegistersItselfAndStartsHidden) {
    engine::Node* layer = MakeFadeLayer();
    EXPECT_EQ(BlackOutController::GO.get(), layer);
    ASSERT_NE(BlackOutController::SR.get(), nullptr);
    EXPECT_EQ(BlackOutController::SR.get(), layer->GetComponent<engine::SpriteRenderer>());
    EXPECT_EQ(BlackOutController::blackOutController.get(), layer->GetComponent<BlackOutController>());
    EXPECT_FALSE(layer->activeSelf());
    EXPECT_FALSE(BlackOutController::isBlackOuting);
}

// Frame 1 is the calling frame; the finish action calls FromBlack as every
// caller's does.
TEST_F(BlackOutTest, FullTransitionTakes32FramesWithTheFinishActionInTheBlack) {
    engine::Node* layer = MakeFadeLayer();
    Steps(3);
    const uint64_t called = frame();
    int finishRuns = 0;
    uint64_t finishFrame = 0;
    float alphaAtFinish = -1;
    BlackOutController::ToBlack([&] {
        ++finishRuns;
        finishFrame = frame();
        alphaAtFinish = BlackOutController::SR->color.a;
        BlackOutController::FromBlack();
    });

    struct Seen {
        float alpha;
        bool blackOuting, layerActive;
    };
    std::vector<Seen> seen;  // seen[j - 1]: state at the end of frame j
    auto look = [&] {
        seen.push_back({BlackOutController::SR->color.a, BlackOutController::isBlackOuting, layer->activeSelf()});
    };
    look();
    for (int j = 2; j <= 34; ++j) {
        Steps(1);
        look();
    }

    EXPECT_EQ(finishRuns, 1);
    EXPECT_EQ(finishFrame, called + 14);
    EXPECT_FLOAT_EQ(alphaAtFinish, 1.0f);
    for (int j = 1; j <= 34; ++j) {
        SCOPED_TRACE("frame " + std::to_string(j));
        const Seen& s = seen[j - 1];
        float alpha;
        if (j <= 14) alpha = j / 14.0f;               // fading in
        else if (j <= 17) alpha = 1.0f;               // held black
        else if (j <= 31) alpha = 1.0f - (j - 17) / 14.0f;  // fading out
        else alpha = 0.0f;
        EXPECT_NEAR(s.alpha, alpha, 1e-6);
        EXPECT_EQ(s.blackOuting, j <= 31);
        EXPECT_EQ(s.layerActive, j <= 31);
    }
    const engine::Color c = BlackOutController::SR->color;
    EXPECT_EQ(c.r + c.g + c.b, 0.0f) << "the layer is black whatever its sprite";
}

// A finish action that fails before it fades back must not leave the game
// black with every tap blocked; one that failed after fading back is not faded
// back twice.
TEST_F(BlackOutTest, FailingFinishActionStillEndsTheTransition) {
    for (const bool fadedBackFirst : {false, true}) {
        SCOPED_TRACE(fadedBackFirst ? "failed after FromBlack" : "failed before FromBlack");
        engine::Node* layer = MakeFadeLayer();
        engine::ClearLogHistory();
        BlackOutController::ToBlack([&] {
            if (fadedBackFirst) BlackOutController::FromBlack();
            throw engine::ContentError("no node named Door in this layout");
        });
        Steps(30);  // the calling moment counts as the transition's first frame
        EXPECT_TRUE(BlackOutController::isBlackOuting);
        Steps(1);
        EXPECT_FALSE(BlackOutController::isBlackOuting);
        EXPECT_FALSE(layer->activeSelf());
        EXPECT_TRUE(Logged("content error in fade finish action: no node named Door in this layout"));
        engine::World::Current()->Destroy(layer);
        Steps(1);
    }
}

TEST_F(BlackOutTest, ScreenStaysBlackWhenTheFinishActionDoesNotFadeBack) {
    engine::Node* layer = MakeFadeLayer();
    int finishRuns = 0;
    BlackOutController::ToBlack([&] { ++finishRuns; });
    Steps(60);
    EXPECT_EQ(finishRuns, 1);
    EXPECT_TRUE(BlackOutController::isBlackOuting);
    EXPECT_TRUE(layer->activeSelf());
    EXPECT_FLOAT_EQ(BlackOutController::SR->color.a, 1.0f);
}

// A second transition started while the first is still under way, during its
// fade to black or its fade from black.
TEST_F(BlackOutTest, SecondTransitionRunsAlongsideTheFirst) {
    for (int startedAfter : {5, 20}) {
        SCOPED_TRACE("second started " + std::to_string(startedAfter) + " frames after the first");
        RestartProcess();
        engine::Node* layer = MakeFadeLayer();
        int first = 0, second = 0;
        BlackOutController::ToBlack([&] {
            ++first;
            BlackOutController::FromBlack();
        });
        Steps(startedAfter);
        BlackOutController::ToBlack([&] {
            ++second;
            BlackOutController::FromBlack();
        });
        Steps(30);
        EXPECT_EQ(first, 1);
        EXPECT_EQ(second, 1);
        EXPECT_TRUE(BlackOutController::isBlackOuting) << "the second transition is still under way";
        EXPECT_TRUE(layer->activeSelf());
        Steps(1);
        EXPECT_FALSE(BlackOutController::isBlackOuting);
        EXPECT_FALSE(layer->activeSelf());
        Steps(30);
        EXPECT_EQ(first, 1);
        EXPECT_EQ(second, 1);
    }
}

TEST_F(BlackOutTest, WithoutAFadeLayerTheChangeHappensAtOnce) {
    int finishRuns = 0;
    BlackOutController::ToBlack([&] { ++finishRuns; });
    EXPECT_EQ(finishRuns, 1);
    BlackOutController::FromBlack();
    Steps(40);
    EXPECT_EQ(finishRuns, 1);
    EXPECT_FALSE(BlackOutController::isBlackOuting);
    EXPECT_TRUE(Logged("no fade layer; the screen changes without a fade"));
}

}  // namespace
}  // namespace frametest
