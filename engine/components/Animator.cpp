/*
 * Turns layout data into keyframe clips and plays one clip at a time on a node and on nodes found
 * below it. Configure fills the clip and trigger maps; Play, called directly, through SetTrigger
 * or from OnEnable, chooses the clip and poses it at time 0. Update then advances the time, writes
 * the pose with Sample and runs the events passed over with FireEvents. An event can start or stop
 * clips, so the playing name is compared again once events have run.
 */
#include "engine/components/Animator.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/components/Button.h"
#include "engine/components/Graphic.h"
#include "engine/components/Text.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Animator);

void Animator::Configure(const nlohmann::json& f) {
    defaultClip = f.value("play", std::string());
    // Kept in locals: iterating items() of a temporary would read freed memory.
    const nlohmann::json triggerFields = f.value("triggers", nlohmann::json::object());
    const nlohmann::json clipFields = f.value("clips", nlohmann::json::object());
    for (auto& [name, t] : triggerFields.items()) triggers[name] = t;
    for (auto& [name, cj] : clipFields.items()) {
        Clip clip;
        clip.length = cj.value("length", 0.0);
        clip.loop = cj.value("loop", false);
        for (const auto& tj : cj.value("tracks", nlohmann::json::array())) {
            // An empty node name means the animator's own node. A missing property or key list
            // throws, unlike the optional fields around it.
            Track track{tj.value("node", std::string()), tj.at("property").get<std::string>(), {}};
            for (const auto& kj : tj.at("keys")) {
                Key key{kj.at(0).get<double>(), {0, 0, 0}};
                const auto& v = kj.at(1);
                // A bare number fills only the first value, the one Sample reads for rotation,
                // alpha and active. Values not given stay 0, so a position key of [5, 7] also sets
                // z to 0.
                if (v.is_number()) key.value[0] = v.get<float>();
                else
                    for (size_t i = 0; i < std::min<size_t>(3, v.size()); ++i) key.value[i] = v[i].get<float>();
                track.keys.push_back(key);
            }
            // Sample walks neighbouring keys and takes the last one as the end pose, so the keys
            // must be in time order.
            std::sort(track.keys.begin(), track.keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
            clip.tracks.push_back(std::move(track));
        }
        // Events keep their layout order and are not sorted by time. One timed after the clip's
        // length is never reached, since the ranges passed to FireEvents stop at the length.
        for (const auto& ej : cj.value("events", nlohmann::json::array()))
            clip.events.push_back({ej.at("time").get<double>(), ej.at("op").get<std::string>()});
        clip.length = std::max(clip.length, 0.0);
        clips[name] = std::move(clip);
    }
}

void Animator::OnEnable() {
    if (!defaultClip.empty()) Play(defaultClip);
}

// An unknown name leaves the current clip running. Naming the clip already playing restarts it
// from 0.
void Animator::Play(const std::string& name) {
    auto it = clips.find(name);
    if (it == clips.end()) {
        Log("animation " + node().name() + " has no clip " + name);
        return;
    }
    playing_ = name;
    time_ = 0;
    // Makes the first Update include the start of its range; otherwise an event at time 0 would be
    // skipped on that pass.
    fresh_ = true;
    Sample(it->second, 0);
}

void Animator::SetTrigger(const std::string& trigger) {
    auto it = triggers.find(trigger);
    if (it == triggers.end()) {
        Log("animation " + node().name() + " has no trigger " + trigger);
        return;
    }
    Play(it->second);
}

void Animator::Update() {
    if (playing_.empty()) return;
    auto it = clips.find(playing_);
    if (it == clips.end()) return;
    const Clip& clip = it->second;
    const std::string name = playing_;
    const double before = time_;
    const bool first = fresh_;
    fresh_ = false;
    time_ += World::Current()->clock().deltaTime();
    // Summed frame times fall a hair short of round values; a clip that has
    // all but reached its end has ended, or its end events would fire twice.
    if (time_ < clip.length && time_ + 1e-9 >= clip.length) time_ = clip.length;
    // The wrap is handled in two parts, the tail of this turn and the head of the next. With
    // length 2, a step from 1.99 to 2.04 fires events after 1.99 up to 2, then poses at 0.04 and
    // fires those from 0 to 0.04.
    if (clip.loop && clip.length > 0 && time_ >= clip.length) {
        FireEvents(clip, before, clip.length, first);
        if (playing_ != name) return;
        time_ = std::fmod(time_, clip.length);
        Sample(clip, time_);
        FireEvents(clip, 0, time_, true);
        return;
    }
    const double t = std::min(time_, clip.length);
    // The pose is written before the events run, so their operations see the node as it stands at
    // this time.
    Sample(clip, t);
    FireEvents(clip, before, t, first);
    // The name is compared because an event may have started another clip, which clearing would
    // cancel. A looping clip of length 0 comes this way too and stays playing.
    if (playing_ == name && time_ >= clip.length && !clip.loop) playing_.clear();
}

void Animator::FireEvents(const Clip& clip, double from, double to, bool inclusiveFrom) {
    // A copy, because an operation called below may change the playing name.
    const std::string name = playing_;
    const NodeHandle self = nodeHandle();
    for (const auto& e : clip.events) {
        // Summed frame times land a hair either side of an event's time: the
        // same tolerance at both ends, so that an event fires in exactly one
        // frame (and not again in the next one, whose range starts there).
        const bool inRange =
            (inclusiveFrom ? e.time >= from - 1e-9 : e.time > from + 1e-9) && e.time <= to + 1e-9;
        if (!inRange) continue;
        // Only components of the animated node itself are asked, not those of its ancestors or of
        // the tracks' nodes.
        Component* receiver = FindOp(node(), e.op);
        if (!receiver) {
            Log("animation event " + e.op + ": nothing on " + node().name() + " answers it");
            continue;
        }
        // Guard logs an exception and returns, so one failing event doesn't keep later ones from
        // running.
        World::Guard(e.op.c_str(), [&] { receiver->CallOp(e.op); });
        if (!self.alive() || playing_ != name) return;  // the event changed the animation
    }
}

void Animator::Sample(const Clip& clip, double t) {
    for (const auto& track : clip.tracks) {
        if (track.keys.empty()) continue;
        // Looked up on every sample, so no pointer is kept to a node that may since have been
        // destroyed; a track whose node isn't found is skipped.
        Node* target = track.node.empty() ? &node() : node().FindChild(track.node);
        if (!target) continue;
        // Stays in force when the time is past every key, so a track shorter than its clip holds
        // its last value.
        std::array<float, 3> v = track.keys.back().value;
        for (size_t i = 0; i + 1 < track.keys.size(); ++i) {
            const Key &a = track.keys[i], &b = track.keys[i + 1];
            if (t <= b.time) {
                const double span = b.time - a.time;
                // The share of the way from a to b: keys at 0 and 2 with t = 0.5 give 0.25. Two
                // keys at the same time have no span, and the tests avoid dividing by it.
                const double u = span <= 0 || t <= a.time ? (t <= a.time ? 0 : 1) : (t - a.time) / span;
                for (int k = 0; k < 3; ++k) v[k] = static_cast<float>(a.value[k] + (b.value[k] - a.value[k]) * u);
                break;
            }
        }
        if (t <= track.keys.front().time) v = track.keys.front().value;
        if (track.property == "position") target->localPosition = {v[0], v[1], v[2]};
        else if (track.property == "scale") target->localScale = {v[0], v[1], v[2]};
        else if (track.property == "rotation") target->localRotation.z = v[0];
        else if (track.property == "active") target->SetActive(v[0] >= 0.5f);
        else if (track.property == "alpha") {
            // A Graphic takes precedence; the Text's alpha changes only on a node without one.
            if (auto* g = target->GetComponent<Graphic>()) g->color.a = v[0];
            else if (auto* tx = target->GetComponent<Text>()) tx->color.a = v[0];
        }
    }
}

}  // namespace engine
