/*
 * Builds a map of message rows by text id from the fixed table and looks rows up in it by value.
 * The table supplies id, room and sound; the words are fetched from Texts at each lookup and are
 * not stored in the map. An id therefore needs both a row here and a text under "TapTexts".
 */
#include "play/TapTextSetting.h"

#include "engine/Errors.h"
#include "frame/Texts.h"

ENGINE_REGISTER_COMPONENT(TapTextSetting);

namespace {

// One entry of the fixed table. The id does double duty, as the key of the map and as the last
// part of the text's name, so renaming it means renaming the text as well. An empty `se` means no
// sound.
struct Row {
    const char* id;
    int32_t room;
    const char* se;
};

// Room 0 = any room. The words are in content/Texts, under "TapTexts".
constexpr Row kRows[] = {
    {"QuestClear", 0, "answer"},
    {"QuestFailure", 0, "hazure"},
    {"PowerOFF", 0, ""},
    {"GetItemMeatBun", 1, "item_get"},
    {"GetItemBattery", 1, "item_get"},
    {"GetItemIron", 2, "item_get"},
    {"GetItemShowcaseKey", 2, "item_get"},
    {"GetItemStonePlate3", 2, "item_get"},
    {"GetItemLaserGun", 2, "item_get"},
    {"BedQuestClearBefore", 2, ""},
    {"OnClickBoss", 2, ""},
    {"GetItemButton", 2, "item_get"},
    {"OnClickInAlien", 2, ""},
    {"UseItemPanelBefore", 2, ""},
    {"OnClickItemMachineDoorClose", 2, ""},
    {"BedQuestClear", 2, "answer"},
    {"GetItemAntenna", 3, "item_get"},
    {"OnClickBase", 3, ""},
    {"UseItemShowcaseKeyBefore", 3, ""},
    {"GetItemStonePlate", 3, "item_get"},
    {"OnClickOtherTreasure", 3, ""},
    {"GetItemKeyPanel", 3, "item_get"},
    {"OnClickMonitorR3", 3, ""},
    {"OnClickMonitorSandstorm", 4, ""},
    {"OnClickMonitorR4", 4, ""},
    {"MisteryCircleQuestClearBefore", 4, ""},
    {"UseItemStonePlate", 4, "startup"},
    {"UseItemStonePlate3", 4, "startup"},
    {"NotFitStonePlate", 4, ""},
    {"UseItemStonePlateBefore", 4, ""},
    {"NotFitDriver", 4, ""},
    {"GetItemLever", 4, "item_get"},
    {"UseItemDriverBefore", 4, ""},
    {"OnClickLever", 4, "lever"},
    {"GetItemDriver", 5, "item_get"},
    {"GravityStonePlatePanel", 5, ""},
    {"GetItemStonePlatePanel", 5, "item_get"},
    {"GetItemMemo", 5, "item_get"},
    {"UseItemFloorDoorKeyBefore", 6, ""},
    {"GetItemTelescope", 6, "item_get"},
    {"UseItemTelescopeBefore", 6, ""},
    {"UseItemTelescope", 6, "board"},
    {"GetItemSaturn", 6, "item_get"},
    {"UseItemButtonBefore", 7, ""},
    {"UseItemMeatBun", 7, "microwave"},
    {"GetItemHotMeatBun", 7, "item_get"},
    {"UseItemHotMeatBunBefore", 7, ""},
    {"UseItemHotMeatBun", 7, "mono_in"},
    {"OnClickAlien", 7, ""},
    {"MemoQuestClearBefore", 8, ""},
    {"GetItemStonePlate2", 8, "item_get"},
    {"UseItemSaturnBefore", 8, ""},
    {"GetItemBlackLight", 9, "item_get"},
    {"OnClickInfrared", 9, ""},
    {"OnClickEscapePod", 9, ""},
    {"OnClickMeteorite", 10, ""},
    {"GetItemMeteorite", 10, "item_get"},
    {"OnClickSpace", 10, ""},
    {"GetItemFloorDoorKey", 10, "item_get"},
    {"OnClickWhiteCatR1", 1, ""},
    {"OnClickWhiteCatR2", 2, ""},
    {"OnClickWhiteCatR3", 3, ""},
    {"OnClickWhiteCatR7", 7, ""},
    {"OnClickWhiteCatR9Before", 9, ""},
    {"OnClickWhiteCatR9After", 9, ""},
    {"OnClickWhiteCatR10", 10, ""},
};

}  // namespace

TapTextSetting::TapTextSetting() {
    // The values go in by position, and text, iconImage and se are all strings, so a changed
    // member order would still compile and mix them up. Rows get no icon and no continuation.
    // {"GetItemLever", 4, "item_get"} becomes room 4 with sound "item_get" and empty words. If an
    // id stood in the table twice, the later row would replace the earlier.
    for (const Row& r : kRows) tapTextSetting[r.id] = TapTextSettingBase{r.id, r.room, "", "", r.se, false};
}

TapTextSettingBase TapTextSetting::GetTapTextData(const std::string& textID) const {
    // Uses find because operator[] would add a blank row for an unknown id, and cannot be called
    // in a const method.
    const auto row = tapTextSetting.find(textID);
    if (row == tapTextSetting.end()) throw engine::ContentError("no tap text " + textID);
    // A copy, so the words filled in below do not stay in the map and go stale when the language
    // changes. The room number is handed back unchecked.
    TapTextSettingBase record = row->second;
    record.id = textID;
    // "GetItemLever" is looked up as "TapTexts.GetItemLever".
    record.text = Texts::Get("TapTexts." + textID);
    return record;
}
