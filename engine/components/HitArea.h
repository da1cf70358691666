#pragma once
// Makes a node take taps. Its rectangle is given in the node's local units, or
// follows the node's sprite, image or text when none is given. A hit area
// without any handler above it swallows the tap (a popup's blocker).
#include "engine/Component.h"
#include "engine/Registry.h"

namespace engine {

class HitArea : public Component {
    ENGINE_COMPONENT(HitArea)
public:
    void Configure(const nlohmann::json& fields) override;
    bool hasRect = false;
    Rect rect;
    Rect LocalRect() const;
    bool Contains(Vec2 canvasPoint) const;
    // Centre of the area in canvas units.
    Vec2 CanvasCentre() const;
};

// The rectangle of whatever the node draws, in its local units.
Rect VisibleBounds(const Node& node);

}  // namespace engine
