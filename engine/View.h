#pragma once
// How the canvas maps to the screen. Canvas units: the origin is the centre of
// the screen, x grows to the right, y grows upwards; at the reference
// resolution (750×1334) one unit is one pixel. The scale follows the screen
// width (match 0), its height (match 1) or a blend, as the canvas scaler says.
#include <cmath>

#include "engine/Math.h"

namespace engine {

class View {
public:
    static View& Get();

    void SetScreenSize(int widthPx, int heightPx) { width_ = widthPx, height_ = heightPx; }
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    void SetReference(float w, float h) { refW_ = w, refH_ = h; }
    float referenceWidth() const { return refW_; }
    float referenceHeight() const { return refH_; }
    void SetMatch(float match) { match_ = match; }
    float match() const { return match_; }

    // Screen pixels per canvas unit.
    float Scale() const { return ScaleAt(width_, height_); }
    // The same for a screen of another size.
    float ScaleAt(int widthPx, int heightPx) const {
        const float lw = std::log(widthPx / refW_), lh = std::log(heightPx / refH_);
        return std::exp(lw + (lh - lw) * match_);
    }
    Vec2 ToScreen(Vec2 canvas) const {
        const float s = Scale();
        return {width_ * 0.5f + canvas.x * s, height_ * 0.5f - canvas.y * s};
    }
    Vec2 ToCanvas(Vec2 screen) const {
        const float s = Scale();
        return {(screen.x - width_ * 0.5f) / s, (height_ * 0.5f - screen.y) / s};
    }

private:
    int width_ = 750, height_ = 1334;
    float refW_ = 750, refH_ = 1334;
    float match_ = 0;
};

}  // namespace engine
