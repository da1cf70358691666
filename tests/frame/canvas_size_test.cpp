// How a canvas follows the screen: tall screens follow the width, others the
// height.
#include "frame/CanvasSizeAjust.h"

#include "FrameFixture.h"

namespace frametest {
namespace {

// A screen size with the match it must give: 0 follows the width, 1 follows the height.
struct Screen {
    int width, height;
    float match;
};
// The rows close in on the limit of 0.55 for width divided by height: 1099/2000 = 0.5495 gives 0,
// while 1100/2000 gives 1 because the nearest float to 0.55 is about 0.55000001.
constexpr Screen kScreens[] = {
    {1080, 1920, 1},  // 9:16, 0.5625
    {1080, 2160, 0},  // 9:18, 0.5
    {1080, 1980, 0},  // 0.5454...
    {1536, 2048, 1},  // tablet, 0.75
    {1125, 2436, 0},  // 9:19.5
    {1100, 2000, 1},  // 0.55 in single precision lies just above 0.55
    {1099, 2000, 0},
};

// Checks the bare rule with no world or canvas, so a failure here points to the arithmetic and not
// to the component.
TEST(CanvasSizeAjustRule, MatchFollowsTheAspectRatio) {
    for (const auto& s : kScreens)
        EXPECT_EQ(CanvasSizeAjust::MatchFor(s.width, s.height), s.match) << s.width << "x" << s.height;
}

using CanvasSizeAjustTest = FrameTest;

TEST_F(CanvasSizeAjustTest, EnablingSetsTheScalersMatch) {
    // The scaler may come before or after the adjuster on the canvas.
    const char* layouts[] = {
        R"({"name":"Canvas","components":[{"type":"CanvasScaler","match":0.5},{"type":"CanvasSizeAjust"}]})",
        R"({"name":"Canvas","components":[{"type":"CanvasSizeAjust"},{"type":"CanvasScaler","match":0.5}]})",
    };
    for (const char* layout : layouts)
        for (const auto& s : kScreens) {
            SCOPED_TRACE(std::string(layout) + " " + std::to_string(s.width) + "x" + std::to_string(s.height));
            // Has to come before Build: the match is worked out when the canvas is enabled, and no
            // frame is stepped before the checks.
            engine::View::Get().SetScreenSize(s.width, s.height);
            engine::Node* canvas = Build(layout);
            auto* scaler = canvas->GetComponent<engine::CanvasScaler>();
            EXPECT_EQ(canvas->GetComponent<CanvasSizeAjust>()->canvas, scaler);
            EXPECT_EQ(scaler->matchWidthOrHeight(), s.match);
            // The value must reach the view as well as the scaler's own field.
            EXPECT_EQ(engine::View::Get().match(), s.match);
            world().Destroy(canvas);
        }
}

TEST_F(CanvasSizeAjustTest, AppliesAgainEachTimeTheCanvasIsShown) {
    engine::View::Get().SetScreenSize(1080, 1920);
    engine::Node* canvas = Build(R"({"name":"Canvas","components":[{"type":"CanvasScaler"},{"type":"CanvasSizeAjust"}]})");
    auto* scaler = canvas->GetComponent<engine::CanvasScaler>();
    ASSERT_EQ(scaler->matchWidthOrHeight(), 1.0f);
    canvas->SetActive(false);
    // Changed while the canvas is hidden. 1080/2160 = 0.5 calls for match 0, yet the scaler keeps
    // the 1 from 1080/1920 until the canvas is shown.
    engine::View::Get().SetScreenSize(1080, 2160);
    Steps(5);
    EXPECT_EQ(scaler->matchWidthOrHeight(), 1.0f) << "no work while it stays enabled or hidden";
    canvas->SetActive(true);
    // No step lies between showing and checking, so the new match must be set within SetActive
    // itself.
    EXPECT_EQ(scaler->matchWidthOrHeight(), 0.0f);
}

// With no scaler to adjust, the canvas field stays null and the node must still get through a
// frame.
TEST_F(CanvasSizeAjustTest, CanvasWithoutScalerIsLeftAlone) {
    engine::Node* canvas = Build(R"({"name":"Canvas","components":[{"type":"CanvasSizeAjust"}]})");
    EXPECT_EQ(canvas->GetComponent<CanvasSizeAjust>()->canvas, nullptr);
    Steps(1);
    EXPECT_TRUE(canvas->handle().alive());
}

}  // namespace
}  // namespace frametest
