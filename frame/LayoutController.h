#pragma once
// The base of every controller on the root of a screen, room, detail view or
// popup. One frame after its node becomes active, OnActiveLayout starts as a
// frame task of its own, when every node of the freshly built layout exists.
#include <string>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Task.h"

class LayoutController : public engine::Component {
public:
    void OnEnable() override;
    engine::Task OneFrameWaiter();
    // The start-up of the concrete controller; the base waits one frame.
    virtual engine::Task OnActiveLayout();

    // The node at a path below this one ("A/B"), inactive nodes included.
    engine::Node* Find(const std::string& target) const;
    engine::Node* FindTransform(const std::string& target) const { return Find(target); }
    void Show(const std::string& target);
    void Hide(const std::string& target);

    // Fades to black, loads the scene and fades back in.
    static void ChangeScene(const std::string& sceneName);
};
