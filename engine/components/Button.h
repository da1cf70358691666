#pragma once
// A standard button: a tap (press and release on it) runs its bound
// operation. The layout binds it by name:
//   {"type": "Button", "target": "MenuController", "op": "OnClickClose"}
// "target" names a node found in the scene at tap time (empty: the nearest
// ancestor-or-self with a component that has the operation). Code may also set
// onClick directly.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Registry.h"

namespace engine {

class Button : public Component {
    ENGINE_COMPONENT(Button)
public:
    void Configure(const nlohmann::json& fields) override;
    void Awake() override;
    bool HandlesPointer(PointerEvent e) const override { return e == PointerEvent::Click; }
    void OnPointer(PointerEvent e, const PointerData&) override;
    void Click();

    std::string target;
    std::string op;
    bool interactable = true;
    std::function<void()> onClick;
};

// The first component on `node` that has the named operation.
Component* FindOp(Node& node, const std::string& op);

}  // namespace engine
