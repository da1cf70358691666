/*
 * Moves node values towards their targets over time and runs callbacks at set times; a lone tween
 * is stored as a sequence of one step. The builders collect steps with their start times, and Play
 * hands them to Add, which files them in running_ under a new id. Advance then adds the frame's
 * time to the entries, and ApplyStep writes the value or runs the callback of the steps that are
 * due. Callbacks may start or kill tweens in the middle of that pass, so entries are looked up
 * again by id.
 */
#include "engine/Tween.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/components/AudioSource.h"
#include "engine/components/Graphic.h"
#include "engine/components/Text.h"

namespace engine {
namespace {

// A null target gives a default handle, which never resolves, so a tween played with it is dropped
// in the next pass.
TweenSpec Make(Node* target, TweenProperty p, std::array<float, 3> to, double duration) {
    return {target ? target->handle() : NodeHandle(), p, to, duration};
}

// A Graphic goes before a Text on the same node; with neither, alpha reads as 1 and writing it
// does nothing.
Color* ColorOf(Node& n) {
    if (auto* g = n.GetComponent<Graphic>()) return &g->color;
    if (auto* t = n.GetComponent<Text>()) return &t->color;
    return nullptr;
}

std::array<float, 3> Read(Node& n, TweenProperty p) {
    switch (p) {
        case TweenProperty::LocalPosition: return {n.localPosition.x, n.localPosition.y, n.localPosition.z};
        case TweenProperty::LocalScale: return {n.localScale.x, n.localScale.y, n.localScale.z};
        case TweenProperty::Rotation: return {n.localRotation.x, n.localRotation.y, n.localRotation.z};
        case TweenProperty::Alpha: {
            Color* c = ColorOf(n);
            return {c ? c->a : 1.0f, 0, 0};
        }
        case TweenProperty::Volume: {
            auto* a = n.GetComponent<AudioSource>();
            return {a ? a->volume() : 1.0f, 0, 0};
        }
    }
    return {};
}

void Write(Node& n, TweenProperty p, const std::array<float, 3>& v) {
    switch (p) {
        case TweenProperty::LocalPosition: n.localPosition = {v[0], v[1], v[2]}; break;
        case TweenProperty::LocalScale: n.localScale = {v[0], v[1], v[2]}; break;
        case TweenProperty::Rotation: n.localRotation = {v[0], v[1], v[2]}; break;
        case TweenProperty::Alpha:
            if (Color* c = ColorOf(n)) c->a = v[0];
            break;
        case TweenProperty::Volume:
            if (auto* a = n.GetComponent<AudioSource>()) a->SetVolume(v[0]);
            break;
    }
}

}  // namespace

TweenSpec LocalMove(Node* t, Vec3 to, double d) { return Make(t, TweenProperty::LocalPosition, {to.x, to.y, to.z}, d); }
TweenSpec LocalScale(Node* t, Vec3 to, double d) { return Make(t, TweenProperty::LocalScale, {to.x, to.y, to.z}, d); }
TweenSpec Rotate(Node* t, Vec3 to, double d) { return Make(t, TweenProperty::Rotation, {to.x, to.y, to.z}, d); }
TweenSpec Fade(Node* t, float a, double d) { return Make(t, TweenProperty::Alpha, {a, 0, 0}, d); }
TweenSpec Volume(Node* t, float v, double d) { return Make(t, TweenProperty::Volume, {v, 0, 0}, d); }

// Halfway through the time, 1 - 0.5 * 0.5 = 0.75 of the way is covered. The clamp also absorbs the
// tiny negative progress of a step begun within the 1e-9 tolerance.
double Tweens::Ease(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return 1.0 - (1.0 - t) * (1.0 - t);
}

Sequence& Sequence::Append(const TweenSpec& tween) {
    Insert(end_, tween);
    return *this;
}

// The end only moves outwards: after a 0.5 s tween and a 0.2 s interval the next Append starts at
// 0.7, and an Insert that ends earlier leaves that as it is.
Sequence& Sequence::Insert(double at, const TweenSpec& tween) {
    steps_.push_back({at, false, tween, nullptr});
    end_ = std::max(end_, at + tween.duration);
    return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
    end_ += seconds;
    return *this;
}

Sequence& Sequence::InsertCallback(double at, std::function<void()> callback) {
    steps_.push_back({at, true, {}, std::move(callback)});
    end_ = std::max(end_, at);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) { return InsertCallback(end_, std::move(callback)); }

// The steps are moved out, so a sequence is good for one Play.
uint64_t Sequence::Play() { return tweens_->Add(owner_, std::move(steps_), end_); }

Sequence Tweens::NewSequence(Node* owner) { return Sequence(*this, owner ? owner->handle() : NodeHandle()); }

uint64_t Tweens::Play(const TweenSpec& tween) {
    return Add(tween.target, {{0, false, tween, nullptr}}, tween.duration);
}

uint64_t Tweens::Add(NodeHandle owner, std::vector<Sequence::Step> steps, double end) {
    // Steps are applied by index, so this order is the order they run in; the stable sort keeps
    // steps of equal time as they were added.
    std::stable_sort(steps.begin(), steps.end(), [](auto& a, auto& b) { return a.at < b.at; });
    Running r;
    r.owner = owner;
    r.from.resize(steps.size());
    r.started.assign(steps.size(), false);
    r.finished.assign(steps.size(), false);
    r.steps = std::move(steps);
    r.end = end;
    // Started from a callback that ran 0.03 s late, the entry counts those 0.03 s as already
    // elapsed.
    r.elapsed = world_.clock().lateness();
    r.createdFrame = world_.clock().frame();
    const uint64_t id = nextId_++;
    running_.emplace(id, std::move(r));
    return id;
}

void Tweens::Kill(uint64_t id) { running_.erase(id); }

// Compares the owner, not the targets of the steps, so another node's sequence that moves this
// node goes on.
void Tweens::KillTweensOf(const Node* node) {
    for (auto it = running_.begin(); it != running_.end();)
        it = it->second.owner.get() == node ? running_.erase(it) : std::next(it);
}

void Tweens::ApplyStep(Running& r, size_t i) {
    auto& step = r.steps[i];
    if (step.isCallback) {
        // The mark, the lateness and the copy of the callback come before the call, because the
        // callback may kill this entry and leave r and step dangling.
        r.finished[i] = true;
        world_.clock().SetLateness(std::max(0.0, r.elapsed - step.at));
        auto callback = step.callback;
        World::Guard("tween callback", [&] { if (callback) callback(); });
        world_.clock().SetLateness(0);
        return;
    }
    Node* target = step.tween.target.get();
    // A target can go while the sequence's owner lives on; the step then counts as finished so
    // that the sequence can still end.
    if (!target) {
        r.finished[i] = true;
        return;
    }
    // The start value is read when the step first runs, so it picks up from wherever earlier steps
    // left the node.
    if (!r.started[i]) {
        r.started[i] = true;
        r.from[i] = Read(*target, step.tween.property);
    }
    // The same tolerance as the step times, so that summed frame times that
    // fall a hair short of the duration still end the tween in that frame.
    const double since = r.elapsed - step.at;
    // A duration of zero ends at once, which also keeps the division below away from zero.
    const bool done = step.tween.duration <= 0 || since + 1e-9 >= step.tween.duration;
    // At the end the target itself, not from + (to - from), which rounds.
    std::array<float, 3> v = step.tween.to;
    if (!done) {
        const double e = Ease(since / step.tween.duration);
        for (int k = 0; k < 3; ++k) v[k] = static_cast<float>(r.from[i][k] + (step.tween.to[k] - r.from[i][k]) * e);
    }
    Write(*target, step.tween.property, v);
    if (done) r.finished[i] = true;
}

void Tweens::Advance(double dt) {
    // Callbacks may add or erase entries during the pass, so it walks a copy of the ids; tweens
    // added meanwhile are not in it.
    std::vector<uint64_t> ids;
    for (auto& [id, r] : running_) ids.push_back(id);
    const uint64_t frame = world_.clock().frame();
    for (uint64_t id : ids) {
        auto it = running_.find(id);
        if (it == running_.end()) continue;
        if (!it->second.owner.alive()) {
            running_.erase(it);
            continue;
        }
        if (it->second.createdFrame == frame) continue;  // starts in the next frame
        it->second.elapsed += dt;
        const size_t count = it->second.steps.size();  // not read through `it`: a callback may erase it
        for (size_t i = 0; i < count; ++i) {
            it = running_.find(id);  // a callback may have killed it
            if (it == running_.end() || !it->second.owner.alive()) break;
            Running& r = it->second;
            // Ten frames of 0.1 s sum to 0.9999999999999999, and the tolerance still lets a step
            // at 1.0 run in the tenth.
            if (r.finished[i] || r.steps[i].at > r.elapsed + 1e-9) continue;
            ApplyStep(r, i);
        }
        // The last callback may have killed the entry too. One without steps counts as finished.
        it = running_.find(id);
        if (it != running_.end() &&
            std::all_of(it->second.finished.begin(), it->second.finished.end(), [](bool f) { return f; }))
            running_.erase(it);
    }
}

}  // namespace engine
