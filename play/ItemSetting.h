#pragma once
// The items of the game, as the item table gives them (play/ItemTable.h).
// Names are those of the current language (content/Texts, group "Items":
// items 6, 11 and 19 are three different stone plates, 5 and 12 two
// different keys, told apart only by their numbers and pictures); the
// pictures are the same in every language.
#include <cstdint>
#include <map>
#include <optional>

#include "engine/Component.h"
#include "engine/Registry.h"
#include "play/ItemSettingBase.h"

class ItemSetting : public engine::Component {
    ENGINE_COMPONENT(ItemSetting)
public:
    ItemSetting();
    std::map<int32_t, ItemSettingBase> itemSetting;  // itemName: the key of its text

    // A copy of the item's row; an item number the table does not know is a
    // content error.
    ItemSettingBase GetItemData(int32_t itemID) const;
    // The same, or nothing for a number outside the table (a corrupt save).
    std::optional<ItemSettingBase> FindItemData(int32_t itemID) const;
};
