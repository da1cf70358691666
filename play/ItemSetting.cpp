#include "play/ItemSetting.h"

#include "engine/Errors.h"
#include "frame/Texts.h"

ENGINE_REGISTER_COMPONENT(ItemSetting);

namespace {

ItemSettingBase Row(int32_t number) {
    const std::string n = std::to_string(number);
    return ItemSettingBase{number, "", "Item_" + n, "ItemGet_" + n, -1, -1};
}

}  // namespace

ItemSetting::ItemSetting() {
    for (int32_t number = kFirstItem; number <= kLastItem; ++number) itemSetting[number] = Row(number);
}

std::optional<ItemSettingBase> ItemSetting::FindItemData(int32_t itemID) const {
    const auto row = itemSetting.find(itemID);
    if (row == itemSetting.end()) return std::nullopt;
    ItemSettingBase record = row->second;
    record.itemName = Texts::Get("Items." + std::to_string(itemID));
    return record;
}

ItemSettingBase ItemSetting::GetItemData(int32_t itemID) const {
    if (auto record = FindItemData(itemID)) return *record;
    throw engine::ContentError("no item number " + std::to_string(itemID) + " in the item table");
}
