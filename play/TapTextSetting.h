#pragma once
// The game's message vocabulary: every text id the rooms show on the message
// line. Japanese mode reads the Japanese table, overseas mode the English
// one; every id of the Japanese table has an English row.
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Registry.h"
#include "play/TapTextSettingBase.h"

class TapTextSetting : public engine::Component {
    ENGINE_COMPONENT(TapTextSetting)
public:
    TapTextSetting();
    std::map<std::string, TapTextSettingBase> tapTextSetting;
    std::map<std::string, TapTextSettingBase> tapTextSetting_Overseas;

    // A copy of the row of `textID` in the table of the current language.
    // An id that no table knows is a content error.
    TapTextSettingBase GetTapTextData(const std::string& textID) const;
    bool Has(const std::string& textID) const { return tapTextSetting.count(textID) > 0; }
};
