#pragma once
// The tween service: local position, local scale, rotation, sprite alpha and
// audio volume to a target value over a duration, alone or in sequences with
// callbacks at fixed times. Every tween uses the one default easing.
//
// A tween belongs to a node (its target, or the owner of a sequence) and dies
// with it. Tweens created during a frame start moving in the next frame's tween
// pass. Progress is computed from the time elapsed since the start, so the end
// of a tween and the times of a sequence's steps do not drift with the frame
// rate; a callback that fires late passes its lateness on to what it starts.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {

class World;

enum class TweenProperty { LocalPosition, LocalScale, Rotation, Alpha, Volume };

struct TweenSpec {
    NodeHandle target;
    TweenProperty property = TweenProperty::LocalPosition;
    std::array<float, 3> to{};
    double duration = 0;
};

TweenSpec LocalMove(Node* target, Vec3 to, double duration);
TweenSpec LocalScale(Node* target, Vec3 to, double duration);
TweenSpec Rotate(Node* target, Vec3 eulerDegrees, double duration);
// The alpha of the node's sprite, image or text colour.
TweenSpec Fade(Node* target, float alpha, double duration);
// The volume of the node's audio source.
TweenSpec Volume(Node* target, float volume, double duration);

class Tweens;

class Sequence {
public:
    Sequence& Append(const TweenSpec& tween);
    Sequence& Insert(double at, const TweenSpec& tween);
    Sequence& AppendInterval(double seconds);
    Sequence& InsertCallback(double at, std::function<void()> callback);
    Sequence& AppendCallback(std::function<void()> callback);
    uint64_t Play();
    double Duration() const { return end_; }

private:
    friend class Tweens;
    struct Step {
        double at = 0;
        bool isCallback = false;
        TweenSpec tween;
        std::function<void()> callback;
    };
    Sequence(Tweens& tweens, NodeHandle owner) : tweens_(&tweens), owner_(owner) {}
    Tweens* tweens_;
    NodeHandle owner_;
    std::vector<Step> steps_;
    double end_ = 0;
};

class Tweens {
public:
    explicit Tweens(World& world) : world_(world) {}
    // Starts a single tween; returns its id.
    uint64_t Play(const TweenSpec& tween);
    // A sequence that dies with `owner`.
    Sequence NewSequence(Node* owner);
    void Kill(uint64_t id);
    void KillTweensOf(const Node* node);
    void Advance(double dt);
    size_t Count() const { return running_.size(); }

    // The default easing: quadratic ease-out.
    static double Ease(double t);

private:
    friend class Sequence;
    struct Running {
        NodeHandle owner;
        std::vector<Sequence::Step> steps;
        std::vector<std::array<float, 3>> from;
        std::vector<bool> started, finished;
        double elapsed = 0;
        double end = 0;
        uint64_t createdFrame = 0;
    };
    uint64_t Add(NodeHandle owner, std::vector<Sequence::Step> steps, double end);
    void ApplyStep(Running& r, size_t i);

    World& world_;
    uint64_t nextId_ = 1;
    std::map<uint64_t, Running> running_;
};

}  // namespace engine
