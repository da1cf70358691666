/*
 * Turns a click into a call: a handler set in code comes first, otherwise the named operation is
 * looked up when the click happens. A binding that finds no node or no receiver throws
 * ContentError.
 */
#include "engine/components/Button.h"

#include <nlohmann/json.hpp>

#include "engine/Errors.h"
#include "engine/World.h"
#include "engine/components/HitArea.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Button);

Component* FindOp(Node& node, const std::string& op) {
    for (auto& c : node.components())
        if (c->HasOp(op)) return c.get();
    return nullptr;
}

void Button::Configure(const nlohmann::json& f) {
    target = f.value("target", target);
    op = f.value("op", op);
    interactable = f.value("interactable", interactable);
}

// Adds a default hit area only where the node has none.
void Button::Awake() {
    if (!node().GetComponent<HitArea>()) node().AddComponent<HitArea>();
}

void Button::OnPointer(PointerEvent, const PointerData&) {
    if (interactable) Click();
}

void Button::Click() {
    if (onClick) {
        // The copy keeps the callable alive if the handler replaces or clears onClick while
        // running.
        auto fn = onClick;
        fn();
        return;
    }
    if (op.empty()) return;
    Component* receiver = nullptr;
    if (!target.empty()) {
        Node* n = World::Current()->FindByName(target);
        if (!n) throw ContentError("button " + node().name() + ": no active node " + target);
        receiver = FindOp(*n, op);
    } else {
        // Starts at the button's own node and climbs, so the nearest node answering wins.
        for (Node* n = &node(); n && !receiver; n = n->parent()) receiver = FindOp(*n, op);
    }
    if (!receiver) throw ContentError("button " + node().name() + ": nothing answers " + op);
    receiver->CallOp(op);
}

}  // namespace engine
