#include "engine/components/Graphic.h"

#include <nlohmann/json.hpp>

namespace engine {

ENGINE_REGISTER_COMPONENT(SpriteRenderer);
ENGINE_REGISTER_COMPONENT(Image);

Color ReadColor(const nlohmann::json& j, Color fallback) {
    if (j.is_string()) {
        // "#rrggbb" or "#rrggbbaa"
        const std::string s = j.get<std::string>();
        if (s.size() == 7 || s.size() == 9) {
            auto byte = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.0f; };
            return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
        }
        return fallback;
    }
    if (!j.is_array() || j.size() < 3) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() > 3 ? j[3].get<float>() : 1.0f};
}

Graphic::~Graphic() {
    if (sprite_) Resources::UnuseSheet(sprite_->sheet);
}

void Graphic::SetSprite(SpritePtr s) {
    if (s) Resources::UseSheet(s->sheet);  // first, so a sprite of the same sheet keeps it loaded
    if (sprite_) Resources::UnuseSheet(sprite_->sheet);
    sprite_ = std::move(s);
}

void Graphic::Configure(const nlohmann::json& f) {
    if (f.contains("sprite")) SetSprite(Resources::LoadSprite(f.value("atlas", std::string()), f["sprite"]));
    if (f.contains("color")) color = ReadColor(f["color"], color);
    if (f.contains("alpha")) color.a = f["alpha"].get<float>();
    if (f.contains("size")) {
        hasSize = true;
        size = {f["size"][0].get<float>(), f["size"][1].get<float>()};
    }
}

Rect Graphic::LocalBounds() const {
    float w = 0, h = 0, px = 0.5f, py = 0.5f;
    if (hasSize) {
        w = size.x, h = size.y;
    } else if (sprite_) {
        w = sprite_->UnitWidth(), h = sprite_->UnitHeight();
    }
    if (sprite_) px = sprite_->pivotX, py = sprite_->pivotY;
    return {-w * px, -h * py, w, h};
}

}  // namespace engine
