// The window's size for the 750×1334 canvas: its own size or a whole
// multiple wherever that fits the display, so that a software frame is
// copied without resampling; fitted into a display too small for it.
#include "engine/WindowFit.h"

#include <gtest/gtest.h>

namespace {

using engine::WindowSize;

constexpr WindowSize kCanvas{750, 1334};

TEST(WindowFit, TheCanvasSizeOrAWholeMultipleWhereItFitsElseFitted) {
    const struct {
        WindowSize usable;
        WindowSize window;
    } cases[] = {
        {{1280, 1440}, {750, 1334}},   // fits with room for a title bar
        {{2560, 1400}, {750, 1334}},
        {{1280, 1373}, {710, 1263}},   // no room for a title bar: fitted, 92% of the height
        {{1920, 1040}, {537, 956}},    // a laptop's display: fitted
        {{3840, 2880}, {1500, 2668}},  // twice the canvas fits
        {{700, 1500}, {665, 1182}},    // too narrow: 95% of the width
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::DefaultWindowSize(kCanvas, c.usable), c.window)
            << c.usable.width << "x" << c.usable.height;
}

// The fitted default of earlier versions, kept in players' settings, opens
// at the canvas's size now; a size the player chose stays.
TEST(WindowFit, AStoredSizeNearAWholeMultipleOfTheCanvasIsThatMultiple) {
    const struct {
        WindowSize stored;
        WindowSize window;
    } cases[] = {
        {{744, 1324}, {750, 1334}},
        {{750, 1334}, {750, 1334}},
        {{1490, 2650}, {1500, 2668}},
        {{600, 1067}, {600, 1067}},
        {{744, 1200}, {744, 1200}},  // near in width only
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::SnapToCanvas(c.stored, kCanvas), c.window) << c.stored.width << "x" << c.stored.height;
}

}  // namespace
