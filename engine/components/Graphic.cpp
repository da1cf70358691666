#include "engine/components/Graphic.h"

#include <nlohmann/json.hpp>

#include "engine/JsonFields.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SpriteRenderer);
ENGINE_REGISTER_COMPONENT(Image);

Color ReadColor(const nlohmann::json& j, Color fallback) {
    if (j.is_string()) {
        // "#rrggbb" or "#rrggbbaa"
        const std::string s = j.get<std::string>();
        if (s.size() == 7 || s.size() == 9) {
            if (s[0] != '#' || s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) return fallback;
            auto byte = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.0f; };
            return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
        }
        return fallback;
    }
    if (!j.is_array()) return fallback;
    float c[4] = {0, 0, 0, 1};
    fields::Floats(j, "color", c, 3, 4);
    return {c[0], c[1], c[2], c[3]};
}

Graphic::~Graphic() {
    if (holding_ && sprite_) Resources::UnuseSheet(sprite_->sheet);
}

void Graphic::SetSprite(SpritePtr s) {
    if (holding_) {
        if (s) Resources::UseSheet(s->sheet);  // first, so a sprite of the same sheet keeps it loaded
        if (sprite_) Resources::UnuseSheet(sprite_->sheet);
    }
    sprite_ = std::move(s);
}

void Graphic::OnEnable() {
    if (holding_) return;
    holding_ = true;
    if (sprite_) Resources::UseSheet(sprite_->sheet);
}

// Also the step before a node is destroyed: its sheet is free for the next
// view's at once, not only when the node's memory goes at the end of the frame.
void Graphic::OnDisable() {
    if (!holding_) return;
    holding_ = false;
    if (sprite_) Resources::UnuseSheet(sprite_->sheet);
}

void Graphic::Configure(const nlohmann::json& f) {
    if (f.contains("sprite"))
        SetSprite(Resources::LoadSprite(fields::String(f, "atlas", ""), fields::String(f, "sprite", "")));
    if (f.contains("color")) color = ReadColor(f["color"], color);
    color.a = fields::Float(f, "alpha", color.a);
    if (f.contains("size")) {
        hasSize = true;
        const auto s = fields::Floats<2>(f["size"], "size");
        size = {s[0], s[1]};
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
