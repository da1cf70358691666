#pragma once
// Things drawn from a sprite. A sprite is drawn centred on its pivot at the
// node's origin; its size in canvas units is its pixel size divided by its
// pixels-per-unit, times the node's world scale (an explicit size replaces
// the sprite's own).
#include <string>

#include "engine/Component.h"
#include "engine/Registry.h"
#include "engine/Resources.h"

namespace engine {

class Graphic : public Component {
public:
    ~Graphic() override;
    void Configure(const nlohmann::json& fields) override;
    // The sheet of the sprite stays loaded while some active graphic shows
    // it: a hidden node (a page of the story not told, a view's other state)
    // keeps nothing in memory.
    void SetSprite(SpritePtr s);
    void OnEnable() override;
    void OnDisable() override;
    const SpritePtr& sprite() const { return sprite_; }
    Color color;
    bool hasSize = false;
    Vec2 size;
    // The drawn rectangle in the node's local units, or an empty one.
    Rect LocalBounds() const;

private:
    SpritePtr sprite_;
    bool holding_ = false;  // its sprite's sheet counts it as a user
};

// A sprite in the scene (rooms, fade layer).
class SpriteRenderer : public Graphic {
    ENGINE_COMPONENT(SpriteRenderer)
};

// An interface image.
class Image : public Graphic {
    ENGINE_COMPONENT(Image)
public:
    // Sizes the image to its sprite's own size.
    void SetNativeSize() { hasSize = false; }
};

Color ReadColor(const nlohmann::json& j, Color fallback);

}  // namespace engine
