/*
 * Polls the content download on every update and touches the LoadingLine child only when the text
 * to show has changed.
 */
#include "frame/LoadingController.h"

#include <algorithm>
#include <cmath>

#include "engine/ContentArrival.h"
#include "engine/components/Text.h"
#include "frame/Texts.h"

ENGINE_REGISTER_COMPONENT(LoadingController);

std::string LoadingController::LineFor(double progress) {
    // Rounded down, so 100 appears only at a full share: 0.995 gives 99. The clamp keeps a share
    // outside 0 to 1 from showing as a negative or a number above 100.
    const int percent = static_cast<int>(std::floor(std::clamp(progress, 0.0, 1.0) * 100));
    return Texts::Format("Popups.Loading.text", {{"percent", std::to_string(percent)}});
}

void LoadingController::Update() {
    const bool waiting = engine::ContentArrival::AnyoneWaiting();
    const std::string line = waiting ? LineFor(engine::ContentArrival::Progress()) : "";
    if (line == shown_) return;
    shown_ = line;
    engine::Node* child = node().FindChild("LoadingLine");
    if (!child) return;
    child->SetActive(waiting);
    if (auto* text = child->GetComponent<engine::Text>()) text->text = line;
}
