#pragma once
// The hint texts of the twenty stages, on the hint screen's node
// "HintSetting": Japanese on a Japanese device, English everywhere else.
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

    static const std::map<int32_t, HintSettingBase> hintSetting;           // Japanese
    static const std::map<int32_t, HintSettingBase> hintSetting_Overseas;  // English

    // A copy of the stage's record in the table of the current language. A
    // number that table lacks falls back to the Japanese record; one that no
    // table knows gives empty texts and a log line.
    static HintSettingBase GetHintData(int32_t hintID);
};
