#pragma once
// Keeps a window's frames at the display's rate. Presenting normally waits for
// the display (vsync), but not every renderer does: SDL's software renderer
// and some drivers return at once, and the loop would then draw as fast as
// the machine allows, burning a whole core for frames nobody sees. The pacer
// watches how long frames take, including the present: when a run of them is
// clearly shorter than the display's period, the present does not wait, and
// the pacer asks the loop to sleep out the rest of each period. When the
// present waits again, it stops.
#include <algorithm>
#include <cmath>

namespace engine {

class FramePacer {
public:
    static constexpr int kWindow = 10;  // frames judged together

    // `period`: seconds between two refreshes of the display.
    explicit FramePacer(double period) { SetPeriod(period); }
    void SetPeriod(double period) { period_ = period > 0 ? period : 1.0 / 60.0; }
    double period() const { return period_; }
    bool limiting() const { return limiting_; }

    // After a frame was presented: `work` is the seconds from the start of the
    // frame to the end of its present (not counting the pacer's own sleep).
    // Returns how long to sleep before the next frame starts.
    double SleepAfter(double work) {
        sum_ += work;
        if (++count_ == kWindow) {
            limiting_ = sum_ / count_ < 0.75 * period_;
            sum_ = 0;
            count_ = 0;
        }
        return limiting_ ? std::max(0.0, period_ - work) : 0.0;
    }

    // After a frame with nothing new to show: no present paced it, so the
    // loop waits out the rest of the period (waking at once for input).
    double RestAfterStill(double work) const { return std::max(0.0, period_ - work); }

    // A wait as the whole milliseconds SDL takes, rounded, not cut: cutting
    // would run the loop a few percent faster than the display. 0 (no wait)
    // for less than a millisecond.
    static int Milliseconds(double seconds) {
        return seconds >= 0.001 ? static_cast<int>(std::lround(seconds * 1000)) : 0;
    }

private:
    double period_ = 1.0 / 60.0;
    double sum_ = 0;
    int count_ = 0;
    bool limiting_ = false;
};

}  // namespace engine
