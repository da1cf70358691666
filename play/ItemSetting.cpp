/*
 * Copies the item table into a map by item number when the component is built, and serves rows
 * from it by value. The map keeps text keys; the words are put in at each lookup.
 */
#include "play/ItemSetting.h"

#include "engine/Errors.h"
#include "frame/Texts.h"
#include "play/ItemTable.h"

ENGINE_REGISTER_COMPONENT(ItemSetting);

namespace {

// The two combination numbers are not set here and keep their default of -1, meaning none.
ItemSettingBase Row(const ItemRow& item) {
    return ItemSettingBase{.itemNumber = item.number,
                           .itemName = item.nameText,
                           .itemImage = item.icon,
                           .itemGetImage = item.picture,
                           .itemGetImageOther = item.otherPicture,
                           .itemGetImageOtherFlag = item.otherPictureFlag};
}

}  // namespace

ItemSetting::ItemSetting() {
    for (const ItemRow& item : ItemTable::Rows()) itemSetting[item.number] = Row(item);
}

std::optional<ItemSettingBase> ItemSetting::FindItemData(int32_t itemID) const {
    const auto row = itemSetting.find(itemID);
    if (row == itemSetting.end()) return std::nullopt;
    // Working on a copy leaves the key in the map, so the next lookup can resolve it again.
    ItemSettingBase record = row->second;
    record.itemName = Texts::Get(record.itemName);  // the table names its text
    return record;
}

ItemSettingBase ItemSetting::GetItemData(int32_t itemID) const {
    if (auto record = FindItemData(itemID)) return *record;
    throw engine::ContentError("no item number " + std::to_string(itemID) + " in the item table");
}
