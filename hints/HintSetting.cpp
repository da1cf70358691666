/*
 * Turns a stage number into its three texts, fetched anew on each call.
 */
#include "hints/HintSetting.h"

#include "engine/Log.h"
#include "frame/Texts.h"

ENGINE_REGISTER_COMPONENT(HintSetting);

HintSettingBase HintSetting::GetHintData(int32_t hintID) {
    if (hintID < kFirstHint || hintID > kLastHint) {
        engine::Log("Tester no hint number " + std::to_string(hintID));
        return {};
    }
    // Stage 7 reads "Hints.7.first", "Hints.7.second" and "Hints.7.answer".
    const std::string stage = "Hints." + std::to_string(hintID);
    return {Texts::Get(stage + ".first"), Texts::Get(stage + ".second"), Texts::Get(stage + ".answer")};
}
