/*
 * Finds in one pass over a sprite's alpha whether it is opaque and where its largest clear
 * rectangle lies, then judges whether that hole is worth using. analyseAlpha fills the shape that
 * worthAHole weighs against the sprite's size. Neither keeps state between calls.
 */
#include "tools/cook/AlphaShape.h"

#include <vector>

namespace cook {

AlphaShape analyseAlpha(const uint8_t* rgba, int w, int h, size_t pitch) {
    AlphaShape shape;
    // Empty input counts as not opaque and without a hole.
    if (!rgba || w <= 0 || h <= 0) return shape;
    shape.opaque = true;
    // The largest all-clear rectangle: for each row, the run of clear texels
    // above every column, and the largest rectangle under that skyline.
    std::vector<int> run(static_cast<size_t>(w) + 1, 0);  // run[w] stays 0: a sentinel
    std::vector<int> stack;
    long best = 0;
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = rgba + static_cast<size_t>(y) * pitch;
        for (int x = 0; x < w; ++x) {
            const uint8_t a = row[x * 4 + 3];
            if (a != 255) shape.opaque = false;
            run[x] = a == 0 ? run[x] + 1 : 0;
        }
        stack.clear();
        for (int x = 0; x <= w; ++x) {
            // Runs on the stack rise strictly from bottom to top, so a popped column's rectangle
            // reaches left to just after the new top. With runs 2, 2, 0, the last column pops a
            // 2x2 rectangle starting at column 0.
            while (!stack.empty() && run[stack.back()] >= run[x]) {
                const int height = run[stack.back()];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                const long area = static_cast<long>(height) * (x - left);
                // Strictly greater, so the first of equally large rectangles is kept.
                if (height > 0 && area > best) {
                    best = area;
                    shape.holeX = left, shape.holeW = x - left;
                    shape.holeY = y - height + 1, shape.holeH = height;
                }
            }
            stack.push_back(x);
        }
    }
    return shape;
}

bool worthAHole(const AlphaShape& shape, int w, int h) {
    const long hole = static_cast<long>(shape.holeW) * shape.holeH;
    return hole >= 64L * 64 && hole * 4 >= static_cast<long>(w) * h;
}

}  // namespace cook
