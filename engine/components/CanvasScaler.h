#pragma once
// The canvas of a screen: its reference resolution and whether it follows the
// screen's width (match 0) or height (match 1). The last scaler enabled, or
// changed, sets the view.
#include "engine/Component.h"
#include "engine/Registry.h"

namespace engine {

class CanvasScaler : public Component {
    ENGINE_COMPONENT(CanvasScaler)
public:
    void Configure(const nlohmann::json& fields) override;
    void OnEnable() override { Apply(); }
    void SetMatchWidthOrHeight(float match);
    float matchWidthOrHeight() const { return match_; }
    Vec2 referenceResolution{750, 1334};

private:
    void Apply() const;
    float match_ = 0;
};

}  // namespace engine
