#pragma once
// The window's size in pixels for the game's canvas. In software the frame is
// drawn at one pixel a canvas unit and copied to the window: at the canvas's
// own size that copy is a plain one, at another size every pixel is
// resampled, which costs more than drawing the frame. So the window opens at
// the canvas's size, or a whole multiple of it, wherever that fits the
// display, and is fitted into the display only where it does not.
#include <algorithm>
#include <cmath>

namespace engine {

struct WindowSize {
    int width, height;
    bool operator==(const WindowSize&) const = default;
};

// Room kept free above the window for its title bar.
constexpr int kTitleBarRoom = 40;

// With no stored size: the largest whole multiple of the canvas that fits
// the display's usable area (less a title bar), else the canvas scaled to
// 95% of its width or 92% of its height, whichever is less.
inline WindowSize DefaultWindowSize(WindowSize canvas, WindowSize usable) {
    const int roomW = usable.width, roomH = usable.height - kTitleBarRoom;
    const int times = std::min(roomW / std::max(canvas.width, 1), roomH / std::max(canvas.height, 1));
    if (times >= 1) return {canvas.width * times, canvas.height * times};
    const double fit = std::min(usable.width * 0.95 / canvas.width, usable.height * 0.92 / canvas.height);
    return {std::max(1, static_cast<int>(canvas.width * fit)), std::max(1, static_cast<int>(canvas.height * fit))};
}

// A stored size within 2% of a whole multiple of the canvas (as the fitted
// default of earlier versions was, 744×1324 for 750×1334) is that multiple;
// any other is the player's own and stays.
inline WindowSize SnapToCanvas(WindowSize stored, WindowSize canvas) {
    for (int times = 1; times <= 4; ++times) {
        const int w = canvas.width * times, h = canvas.height * times;
        if (std::abs(stored.width - w) <= w / 50 && std::abs(stored.height - h) <= h / 50) return {w, h};
    }
    return stored;
}

}  // namespace engine
