#pragma once
// Node animations: clips of keyframes on the node or its descendants, named
// triggers that start clips, and events that call an operation of a component
// of the animated node at a chosen time.
//   {"type": "Animator", "play": "In", "triggers": {"Open": "OpenClip"},
//    "clips": {"In": {"length": 2, "loop": false,
//      "tracks": [{"node": "Logo", "property": "scale", "keys": [[0, [0, 0, 1]], [1, [1, 1, 1]]]}],
//      "events": [{"time": 2, "op": "EndAnimation"}]}}}
// Properties: position, scale, rotation, alpha (one value), active (0 or 1).
// Keys are interpolated linearly; the clip starts again each time the node is
// enabled if it has a "play" clip.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Registry.h"

namespace engine {

class Animator : public Component {
    ENGINE_COMPONENT(Animator)
public:
    struct Key {
        double time;
        std::array<float, 3> value;
    };
    struct Track {
        std::string node;
        std::string property;
        std::vector<Key> keys;
    };
    struct Event {
        double time;
        std::string op;
    };
    struct Clip {
        double length = 0;
        bool loop = false;
        std::vector<Track> tracks;
        std::vector<Event> events;
    };

    void Configure(const nlohmann::json& fields) override;
    void OnEnable() override;
    void Update() override;

    void Play(const std::string& clip);
    void SetTrigger(const std::string& trigger);
    void Stop() { playing_.clear(); }
    bool IsPlaying() const { return !playing_.empty(); }
    const std::string& current() const { return playing_; }
    double clipTime() const { return time_; }
    std::map<std::string, Clip> clips;
    std::map<std::string, std::string> triggers;
    std::string defaultClip;

private:
    void Sample(const Clip& clip, double t);
    void FireEvents(const Clip& clip, double from, double to, bool inclusiveFrom);
    std::string playing_;
    double time_ = 0;
    bool fresh_ = false;
};

}  // namespace engine
