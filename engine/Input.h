#pragma once
// Pointer input (mouse and touch alike). Events are queued as they arrive and
// dispatched at the start of the next frame.
//
// A pointer event goes to the front-most active node under the pointer that
// takes taps (has a HitArea), in exact reverse draw order; from there it
// climbs to the nearest ancestor-or-self with a component that handles that
// kind of event, and every such component of that node receives it. A press
// remembers its receivers: the release goes to the node that took the press,
// and a click fires when the release lands on the same click receiver.
//
// Keys are queued with the pointer actions, in the order they came, and go to
// the active components front-most first (Component::OnKey).
#include <deque>
#include <string>

#include "engine/Component.h"

namespace engine {

class World;

enum class PointerAction { Down, Up, Move };

class Input {
public:
    explicit Input(World& world) : world_(world) {}
    void Queue(PointerAction action, Vec2 canvasPosition) { queue_.push_back({action, canvasPosition, {}}); }
    void QueueKey(std::string key) { queue_.push_back({PointerAction::Move, {}, std::move(key)}); }
    // A tap on the centre of the node's hit area (its origin without one),
    // pressed and released through the hit test like a finger's: a node
    // covered by another does not get it. Handled in this dispatch when
    // queued from inside it.
    void QueueTapOn(const Node& node);
    void Dispatch();
    bool HasQueued() const { return !queue_.empty(); }
    // The front-most node under the point that takes taps, or nullptr.
    Node* HitTest(Vec2 canvasPosition) const;
    // The node that would receive that kind of event at the point, or nullptr.
    Node* ReceiverAt(Vec2 canvasPosition, PointerEvent kind) const;

private:
    struct Queued {
        PointerAction action;
        Vec2 position;
        std::string key;  // not empty: a key press, not a pointer action
    };
    void SendKey(const std::string& key);
    static Node* Receiver(Node* hit, PointerEvent kind);
    void Send(Node* receiver, PointerEvent kind, Vec2 position);
    void Handle(const Queued& q);

    World& world_;
    std::deque<Queued> queue_;
    bool down_ = false;
    NodeHandle pressReceiver_, releaseReceiver_, clickReceiver_, hovered_;
};

}  // namespace engine
