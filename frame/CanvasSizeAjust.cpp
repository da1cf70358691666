/*
 * Picks, whenever its node is enabled, whether the canvas scales by screen width or height, and
 * does nothing on a node without a scaler.
 */
#include "frame/CanvasSizeAjust.h"

#include "engine/View.h"

ENGINE_REGISTER_COMPONENT(CanvasSizeAjust);

float CanvasSizeAjust::MatchFor(int widthPx, int heightPx) {
    const float ratio = static_cast<float>(widthPx) / static_cast<float>(heightPx);
    // 1080x2400 gives 0.45 and so 0; 1080x1920 gives 0.5625 and so 1.
    return static_cast<double>(ratio) <= 0.55 ? 0.0f : 1.0f;
}

void CanvasSizeAjust::OnEnable() {
    canvas = node().GetComponent<engine::CanvasScaler>();
    if (!canvas) return;
    const engine::View& view = engine::View::Get();
    canvas->SetMatchWidthOrHeight(MatchFor(view.screenWidth(), view.screenHeight()));
}
