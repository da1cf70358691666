#include "frame/KeyboardController.h"

#include <nlohmann/json.hpp>

#include "engine/Errors.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "frame/BlackOutController.h"

ENGINE_REGISTER_COMPONENT(KeyboardController);

namespace {

bool IsPopupRoot(const engine::Node* n) { return n->name().rfind("Popup_", 0) == 0; }

// The popup a node is drawn in, or nullptr.
engine::Node* PopupOf(engine::Node* n) {
    for (; n; n = n->parent())
        if (IsPopupRoot(n)) return n;
    return nullptr;
}

// The front-most active node of that name (the one a tap reaches first),
// inside `within` when it is given.
engine::Node* Frontmost(const std::string& name, const engine::Node* within = nullptr) {
    const auto order = engine::World::Current()->DrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if ((*it)->name() != name) continue;
        if (!within || *it == within || (*it)->IsDescendantOf(within)) return *it;
    }
    return nullptr;
}

std::vector<std::string> Names(const nlohmann::json& f, const char* key, std::vector<std::string> fallback) {
    if (!f.contains(key)) return fallback;
    if (!f[key].is_array()) throw engine::ContentError(std::string("KeyboardController: ") + key + " must list node names");
    return f[key].get<std::vector<std::string>>();
}

}  // namespace

void KeyboardController::Configure(const nlohmann::json& f) {
    popupClose = Names(f, "popupClose", popupClose);
    escape = Names(f, "escape", escape);
    if (f.contains("keys")) {
        if (!f["keys"].is_object()) throw engine::ContentError("KeyboardController: keys must map key names to buttons");
        keys = f["keys"].get<std::map<std::string, std::string>>();
    }
}

bool KeyboardController::OnKey(const std::string& key) {
    if (key != "Escape" && !keys.count(key)) return false;
    if (BlackOutController::isBlackOuting) {
        engine::Log("ブラックアウト中のキー防止 " + key);
        return true;
    }
    if (key == "Escape") Escape();
    else Press(Frontmost(keys[key]));
    return true;
}

void KeyboardController::Escape() {
    // The front-most popup is the one whose node is drawn last.
    const auto order = engine::World::Current()->DrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        engine::Node* popup = PopupOf(*it);
        if (!popup) continue;
        for (const auto& name : popupClose)
            if (engine::Node* button = Frontmost(name, popup)) return Press(button);
        return;  // a popup without a close button shown (mid-animation): Escape waits
    }
    for (const auto& name : escape)
        if (engine::Node* button = Frontmost(name)) return Press(button);
}

void KeyboardController::Press(engine::Node* button) {
    if (button) engine::World::Current()->input().QueueTapOn(*button);
}
