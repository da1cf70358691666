#pragma once
// Game time. In a window the frame duration is real time; headless it is a
// fixed step, so that runs are deterministic.
#include <cstdint>

namespace engine {

class Clock {
public:
    // Starts a new frame of `unscaledSeconds` real (or fixed) duration.
    void BeginFrame(double unscaledSeconds) {
        ++frame_;
        unscaledDelta_ = unscaledSeconds;
        delta_ = unscaledSeconds * timeScale_;
        time_ += delta_;
    }
    uint64_t frame() const { return frame_; }
    double time() const { return time_; }           // game time since start
    double deltaTime() const { return delta_; }     // of the current frame
    double unscaledDeltaTime() const { return unscaledDelta_; }
    double timeScale() const { return timeScale_; }
    void SetTimeScale(double s) { timeScale_ = s < 0 ? 0 : s; }

    // While a timer or tween callback that fired late runs, how late it is;
    // waits started inside it are shortened by that much so that chained steps
    // do not drift with the frame rate.
    double lateness() const { return lateness_; }
    void SetLateness(double s) { lateness_ = s; }

private:
    uint64_t frame_ = 0;
    double time_ = 0;
    double delta_ = 0;
    double unscaledDelta_ = 0;
    double timeScale_ = 1;
    double lateness_ = 0;
};

}  // namespace engine
