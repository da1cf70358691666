#include "play/ItemSetting.h"

#include "engine/Errors.h"
#include "frame/Initializer.h"
#include "play/ItemTable.h"

ENGINE_REGISTER_COMPONENT(ItemSetting);

namespace {

struct Names {
    const char* japanese;
    const char* english;
};

// The names by the text id the item table gives ("ItemName" + number). Items
// 6, 11 and 19 are three different stone plates, 5 and 12 two different keys:
// only their numbers and pictures tell them apart.
constexpr Names kNames[] = {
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

const Names& NamesOf(const std::string& textId) {
    constexpr size_t kCount = sizeof(kNames) / sizeof(kNames[0]);
    for (size_t i = 0; i < kCount; ++i)
        if (textId == "ItemName" + std::to_string(i + 1)) return kNames[i];
    throw engine::ContentError("no text " + textId + " for an item's name");
}

ItemSettingBase Row(const ItemRow& item, const char* name) {
    return ItemSettingBase{item.number, name, item.icon, item.picture, -1, -1};
}

}  // namespace

ItemSetting::ItemSetting() {
    for (const ItemRow& item : ItemTable::Rows()) {
        const Names& names = NamesOf(item.nameText);
        itemSetting[item.number] = Row(item, names.japanese);
        itemSetting_Overseas[item.number] = Row(item, names.english);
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
    throw engine::ContentError("no item number " + std::to_string(itemID) + " in the item table");
}
