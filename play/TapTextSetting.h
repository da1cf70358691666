#pragma once
// The game's message vocabulary: every text id the rooms show on the message
// line, with its room and sound. The words are those of the current language
// (content/Texts, group "TapTexts").
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Registry.h"
#include "play/TapTextSettingBase.h"

class TapTextSetting : public engine::Component {
    ENGINE_COMPONENT(TapTextSetting)
public:
    TapTextSetting();
    std::map<std::string, TapTextSettingBase> tapTextSetting;  // without their words

    // A copy of the row of `textID` in the table of the current language.
    // An id that no table knows is a content error.
    TapTextSettingBase GetTapTextData(const std::string& textID) const;
    bool Has(const std::string& textID) const { return tapTextSetting.count(textID) > 0; }
};
