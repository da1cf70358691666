/*
 * Works through a queue of pointer actions and key presses, one entry at a time in arrival order,
 * and turns them into calls on components. A pointer entry is hit-tested, climbs to a receiving
 * node and is sent there; the receivers of hover, press, release and click are remembered between
 * entries as handles, which read as null once their node is gone. A key is offered to components
 * until one takes it. Handlers can change the tree, so receivers are checked again between calls.
 */
#include "engine/Input.h"

#include "engine/World.h"
#include "engine/components/HitArea.h"

namespace engine {

Node* Input::HitTest(Vec2 p) const {
    const auto order = world_.DrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto* area = (*it)->GetComponent<HitArea>();
        if (area && area->Contains(p)) return *it;
    }
    return nullptr;
}

Node* Input::Receiver(Node* hit, PointerEvent kind) {
    // A null hit skips the loop, so a point over nothing has no receiver.
    for (Node* n = hit; n; n = n->parent())
        for (auto& c : n->components())
            if (c->HandlesPointer(kind)) return n;
    return nullptr;
}

Node* Input::ReceiverAt(Vec2 p, PointerEvent kind) const { return Receiver(HitTest(p), kind); }

void Input::Send(Node* receiver, PointerEvent kind, Vec2 position) {
    if (!receiver) return;
    const NodeHandle h = receiver->handle();
    const PointerData data{position};
    // Collected before any handler runs: a handler that adds a component to this node would grow
    // the vector being walked and invalidate the loop.
    std::vector<Component*> targets;
    for (auto& c : receiver->components())
        if (c->HandlesPointer(kind)) targets.push_back(c.get());
    for (Component* c : targets) {
        // The handle is asked first, because the receiver may only be dereferenced while it is
        // alive.
        if (!h.alive() || !receiver->activeInHierarchy()) return;  // an earlier handler removed it
        World::Guard("pointer event", [&] { c->OnPointer(kind, data); });
    }
}

void Input::QueueTapOn(const Node& node) {
    auto* area = node.GetComponent<HitArea>();
    const Vec2 centre = area ? area->CanvasCentre() : node.WorldMatrix().Apply({0, 0});
    Queue(PointerAction::Down, centre);
    Queue(PointerAction::Up, centre);
}

void Input::SendKey(const std::string& key) {
    const auto order = world_.DrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const NodeHandle h = (*it)->handle();
        if (!h.alive() || !(*it)->activeInHierarchy()) continue;  // an earlier handler removed it
        std::vector<Component*> targets;
        for (auto& c : (*it)->components()) targets.push_back(c.get());
        for (Component* c : targets) {
            if (!h.alive() || !(*it)->activeInHierarchy()) break;  // a handler removed it
            // Stays false unless OnKey returns true, so a handler that throws does not count as
            // having taken the key.
            bool taken = false;
            World::Guard("key event", [&] { taken = c->OnKey(key); });
            if (taken) return;
        }
    }
}

void Input::Dispatch() {
    while (!queue_.empty()) {
        // Copied and popped before handling, so a handler can queue more entries; the loop reaches
        // them before it returns.
        const Queued q = queue_.front();
        queue_.pop_front();
        if (!q.key.empty()) SendKey(q.key);
        else Handle(q);
    }
}

void Input::Handle(const Queued& q) {
    Node* hit = HitTest(q.position);
    // Hover: enter and exit follow the nearest node under the pointer that
    // handles either of them.
    Node* hover = Receiver(hit, PointerEvent::Enter);
    // The deeper of the two receivers wins. If a panel handles Enter and a button inside it
    // handles Exit, the button is the hover node; if the panel handles Exit and the button Enter,
    // the button stays.
    if (Node* exitOnly = Receiver(hit, PointerEvent::Exit); !hover || (exitOnly && exitOnly->IsDescendantOf(hover)))
        hover = exitOnly;
    if (Node* previous = hovered_.get(); previous != hover) {
        // The old node hears Exit before the new one hears Enter. Either may be null, which Send
        // ignores.
        Send(previous, PointerEvent::Exit, q.position);
        hovered_ = hover ? hover->handle() : NodeHandle();
        Send(hover, PointerEvent::Enter, q.position);
    }

    switch (q.action) {
        case PointerAction::Move: break;
        case PointerAction::Down: {
            down_ = true;
            // All three receivers are looked up and stored before the press handler runs, so its
            // changes to the tree do not alter who is remembered.
            Node* press = Receiver(hit, PointerEvent::Press);
            Node* release = Receiver(hit, PointerEvent::Release);
            Node* click = Receiver(hit, PointerEvent::Click);
            pressReceiver_ = press ? press->handle() : NodeHandle();
            releaseReceiver_ = release ? release->handle() : NodeHandle();
            clickReceiver_ = click ? click->handle() : NodeHandle();
            Send(press, PointerEvent::Press, q.position);
            break;
        }
        case PointerAction::Up: {
            // An Up with no Down before it has only its hover effect.
            if (!down_) break;
            down_ = false;
            Send(releaseReceiver_.get(), PointerEvent::Release, q.position);
            // Tested again because the release handler may have moved or removed nodes. Press on
            // one button and lift over another: the first gets Release, and neither gets Click.
            Node* click = Receiver(HitTest(q.position), PointerEvent::Click);
            if (click && click == clickReceiver_.get()) Send(click, PointerEvent::Click, q.position);
            pressReceiver_ = releaseReceiver_ = clickReceiver_ = NodeHandle();
            break;
        }
    }
}

}  // namespace engine
