/*
 * Tests canvas points against a node's rectangle, kept in local units. An explicit rectangle wins;
 * without one the drawn bounds are read at each call, so the area follows changes of sprite or
 * size.
 */
#include "engine/components/HitArea.h"

#include <nlohmann/json.hpp>

#include "engine/JsonFields.h"

#include "engine/components/Graphic.h"
#include "engine/components/Text.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(HitArea);

void HitArea::Configure(const nlohmann::json& f) {
    if (f.contains("rect")) {
        const auto r = fields::Floats<4>(f["rect"], "rect");  // [x, y, w, h] with x, y the lower-left corner
        hasRect = true;
        rect = {r[0], r[1], r[2], r[3]};
    } else if (f.contains("size")) {
        const auto [w, h] = fields::Floats<2>(f["size"], "size");
        hasRect = true;
        // Centres the area on the node's origin: [100, 40] gives a lower-left corner at (-50,
        // -20).
        rect = {-w / 2, -h / 2, w, h};
    }
}

Rect VisibleBounds(const Node& node) {
    if (auto* g = node.GetComponent<Graphic>()) return g->LocalBounds();
    if (auto* t = node.GetComponent<Text>()) return t->LocalBounds();
    return {};
}

Rect HitArea::LocalRect() const { return hasRect ? rect : VisibleBounds(node()); }

bool HitArea::Contains(Vec2 p) const {
    Affine inverse;
    if (!node().WorldMatrix().Invert(inverse)) return false;  // scaled to nothing
    // Moving the point into local space, not the rectangle out of it, keeps the test exact for
    // rotated nodes.
    return LocalRect().Contains(inverse.Apply(p));
}

Vec2 HitArea::CanvasCentre() const {
    const Rect r = LocalRect();
    return node().WorldMatrix().Apply({r.x + r.w / 2, r.y + r.h / 2});
}

}  // namespace engine
