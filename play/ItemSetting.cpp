/*
 * Builds the item table in both languages from one list of names and answers lookups by item
 * number. The Japanese table decides whether an item exists; the English one only replaces values
 * in a copy of that row. FindItemData reports an unknown number as empty, and GetItemData builds
 * on it but throws instead.
 */
#include "play/ItemSetting.h"

#include "engine/Errors.h"
#include "frame/Initializer.h"

ENGINE_REGISTER_COMPONENT(ItemSetting);

namespace {

struct Names {
    const char* japanese;
    const char* english;
};

// By item number - 1. Items 6, 11 and 19 are three different stone plates,
// 5 and 12 two different keys: only their numbers and pictures tell them apart.
constexpr Names kNames[ItemSetting::kLastItem] = {
    {"乾電池", "Battery"},
    {"アンテナ", "Antenna"},
    {"カギの設計図", "Key blueprint"},
    {"鉄", "Iron"},
    {"カギ", "Key"},
    {"石版", "Stone plate"},
    {"冷めた肉まん", "Cold meat bun"},
    {"温かい肉まん", "Warm meat bun"},
    {"レーザーガン", "Laser gun"},
    {"土星のオブジェ", "Saturn ornament"},
    {"石版", "Stone plate"},
    {"カギ", "Key"},
    {"望遠鏡", "Telescope"},
    {"ドライバー", "Screwdriver"},
    {"レバー", "Lever"},
    {"石版の設計図", "Stone plate blueprint"},
    {"ブラックライト", "Black light"},
    {"隕石", "Meteorite"},
    {"石版", "Stone plate"},
    {"ボタン", "Button"},
    {"メモ", "Memo"},
};

// Picture names follow from the number: 14 gives "Item_14" for the bag and "ItemGet_14" for the
// popup. The two -1 values mean no combination.
ItemSettingBase Row(int32_t number, const char* name) {
    const std::string n = std::to_string(number);
    return ItemSettingBase{number, name, "Item_" + n, "ItemGet_" + n, -1, -1};
}

}  // namespace

ItemSetting::ItemSetting() {
    // Item numbers start at 1 and the name list at 0, hence the - 1 below. Raising kLastItem needs
    // a new entry in kNames too: a missing one would be a null pointer, from which no string can
    // be built.
    for (int32_t number = kFirstItem; number <= kLastItem; ++number) {
        itemSetting[number] = Row(number, kNames[number - 1].japanese);
        itemSetting_Overseas[number] = Row(number, kNames[number - 1].english);
    }
}

std::optional<ItemSettingBase> ItemSetting::FindItemData(int32_t itemID) const {
    const auto japanese = itemSetting.find(itemID);
    if (japanese == itemSetting.end()) return std::nullopt;
    ItemSettingBase record = japanese->second;
    if (!Initializer::IsJapanese()) {
        // Overseas mode: the English row where there is one; the pictures are
        // always those of the Japanese row.
        const auto overseas = itemSetting_Overseas.find(itemID);
        // Without an English row the copy stays fully Japanese.
        if (overseas != itemSetting_Overseas.end()) {
            record.itemNumber = overseas->second.itemNumber;
            record.itemName = overseas->second.itemName;
            record.synthesisNumber = overseas->second.synthesisNumber;
            record.completionNumber = overseas->second.completionNumber;
        }
    }
    return record;
}

ItemSettingBase ItemSetting::GetItemData(int32_t itemID) const {
    if (auto record = FindItemData(itemID)) return *record;
    // For numbers written in the game's own code; a number read from a save belongs in
    // FindItemData.
    throw engine::ContentError("no item number " + std::to_string(itemID) + " in the item table");
}
