#include "engine/components/CanvasScaler.h"

#include <nlohmann/json.hpp>

#include "engine/View.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CanvasScaler);

void CanvasScaler::Configure(const nlohmann::json& f) {
    if (f.contains("reference"))
        referenceResolution = {f["reference"][0].get<float>(), f["reference"][1].get<float>()};
    match_ = f.value("match", match_);
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    match_ = match;
    if (enabled()) Apply();
}

void CanvasScaler::Apply() const {
    View::Get().SetReference(referenceResolution.x, referenceResolution.y);
    View::Get().SetMatch(match_);
}

}  // namespace engine
