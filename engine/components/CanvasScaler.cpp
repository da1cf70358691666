/*
 * Passes a reference size and a match value on to the view, writing both each time it applies, so
 * nothing of an earlier scaler's settings remains in those two.
 */
#include "engine/components/CanvasScaler.h"

#include <nlohmann/json.hpp>

#include "engine/JsonFields.h"

#include "engine/Errors.h"
#include "engine/View.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CanvasScaler);

void CanvasScaler::Configure(const nlohmann::json& f) {
    if (f.contains("reference")) {
        const auto r = fields::Floats<2>(f["reference"], "reference");
        // Written as a negated test so that NaN is refused as well.
        if (!(r[0] > 0 && r[1] > 0)) throw ContentError("field 'reference' must be two sizes above 0");
        referenceResolution = {r[0], r[1]};
    }
    match_ = fields::Float(f, "match", match_);
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    match_ = match;
    // While disabled the value is only stored; OnEnable applies it later.
    if (enabled()) Apply();
}

void CanvasScaler::Apply() const {
    View::Get().SetReference(referenceResolution.x, referenceResolution.y);
    View::Get().SetMatch(match_);
}

}  // namespace engine
