#pragma once
// Tall screens (width/height at most 0.55) follow the screen width; others,
// 9:16 phones and tablets, follow the height.
#include "engine/Registry.h"
#include "engine/components/CanvasScaler.h"

class CanvasSizeAjust : public engine::Component {
    ENGINE_COMPONENT(CanvasSizeAjust)
public:
    engine::CanvasScaler* canvas = nullptr;
    void OnEnable() override;
    // The match-width-or-height value for a screen of that many pixels.
    static float MatchFor(int widthPx, int heightPx);
};
