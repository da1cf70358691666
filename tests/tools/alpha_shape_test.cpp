// What the cooker finds in a sprite's alpha: opaque only when every texel is,
// and the largest rectangle of fully clear texels, wherever it lies.
#include "tools/cook/AlphaShape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A sprite drawn from rows of characters: '#' opaque, '.' clear, '+' half.
struct Texels {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    // The width comes from the first row alone, so rows of one sprite must all have the same
    // length; otherwise the texels would shift against the grid.
    explicit Texels(const std::vector<std::string>& rows) : w(static_cast<int>(rows[0].size())), h(static_cast<int>(rows.size())) {
        for (const auto& row : rows)
            for (char c : row) rgba.insert(rgba.end(), {10, 20, 30, uint8_t(c == '#' ? 255 : c == '+' ? 128 : 0)});
    }
    // The rows are packed without padding, hence a pitch of four bytes per texel.
    cook::AlphaShape Shape() const { return cook::analyseAlpha(rgba.data(), w, h, static_cast<size_t>(w) * 4); }
};

TEST(AlphaShape, FindsOpaqueSpritesAndTheLargestClearRectangle) {
    // In the translucent case the half texel cuts the upper row, so the lower row's 3x1 wins over
    // the 1x2 columns beside it. In the L, 6x2 makes 12 texels and beats the 2x3 column's 6.
    const struct {
        const char* what;
        std::vector<std::string> rows;
        bool opaque;
        int x, y, w, h;
    } cases[] = {
        {"all opaque", {"####", "####"}, true, 0, 0, 0, 0},
        {"one half-clear texel", {"####", "##+#"}, false, 0, 0, 0, 0},
        {"a frame", {"#####", "#...#", "#...#", "#####"}, false, 1, 1, 3, 2},
        {"a translucent texel is no hole", {"#####", "#.+.#", "#...#", "#####"}, false, 1, 2, 3, 1},
        {"clear along an edge", {"..##", "..##", "..##"}, false, 0, 0, 2, 3},
        {"the larger of two", {"#..#....", "#..#....", "########"}, false, 4, 0, 4, 2},
        {"all clear", {"...", "..."}, false, 0, 0, 3, 2},
        {"an L: the wide part", {"......", "......", "..####"}, false, 0, 0, 6, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const cook::AlphaShape s = Texels(c.rows).Shape();
        EXPECT_EQ(s.opaque, c.opaque);
        EXPECT_EQ(s.holeW * s.holeH, c.w * c.h);
        EXPECT_EQ(s.holeX, c.x);
        EXPECT_EQ(s.holeY, c.y);
        EXPECT_EQ(s.holeW, c.w);
        EXPECT_EQ(s.holeH, c.h);
    }
}

TEST(AlphaShape, OnlyALargeHoleIsWorthDrawingAround) {
    cook::AlphaShape s;
    // 64x64 is 4096 texels, exactly a quarter of 128x128 (16384). One more column makes 16512, and
    // the hole falls short.
    s.holeW = 64, s.holeH = 64;
    EXPECT_TRUE(cook::worthAHole(s, 128, 128)) << "a quarter of the sprite";
    EXPECT_FALSE(cook::worthAHole(s, 129, 128)) << "less than a quarter";
    // 63x64 is 4032, just under the fixed minimum of 64x64, so it is refused although it covers
    // nearly the whole 64x64 sprite.
    s.holeW = 63;
    EXPECT_FALSE(cook::worthAHole(s, 64, 64)) << "most of a small sprite saves less than its extra quads cost";
}

}  // namespace
