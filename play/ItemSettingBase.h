#pragma once
// One row of the item table.
#include <cstdint>
#include <string>

struct ItemSettingBase {
    int32_t itemNumber = 0;
    std::string itemName;      // shown in the item-get popup
    std::string itemImage;     // bag icon in the item atlas
    std::string itemGetImage;  // popup picture in the item atlas
    // The popup's second picture and the save flag that shows it (the
    // screwdriver's minus blade); empty for an item with one picture.
    std::string itemGetImageOther, itemGetImageOtherFlag;
    int32_t synthesisNumber = -1;  // the item this one combines with; -1 = none
    int32_t completionNumber = -1; // what the combination gives; -1 = none
};
