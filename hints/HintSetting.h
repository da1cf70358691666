#pragma once
// The hint texts of the twenty stages, on the hint screen's node
// "HintSetting", in the current language (content/Texts, group "Hints":
// "Hints.<n>.first", ".second", ".answer").
#include <cstdint>
#include <map>

#include "engine/Component.h"
#include "engine/Registry.h"
#include "hints/HintSettingBase.h"

class HintSetting : public engine::Component {
    ENGINE_COMPONENT(HintSetting)
public:
    static constexpr int32_t kFirstHint = 1;
    static constexpr int32_t kLastHint = 20;

    // The stage's three texts. A number outside the stages gives empty texts
    // and a log line.
    static HintSettingBase GetHintData(int32_t hintID);
};
