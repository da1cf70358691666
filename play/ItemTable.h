#pragma once
// The item table ("Data/Items.json"): one row per item, numbered 1..n without
// gaps. The bag shows it, the save checks read where each item can be, and
// the tests' solver plays with it. A new item is one row here (and its name
// in the texts, its two pictures in the item atlas).
#include <cstdint>
#include <string>
#include <vector>

struct ItemRow {
    int32_t number = 0;
    std::string id;        // the name rooms use for it (play/Item.h): "Battery"
    std::string nameText;  // text id of its name in the item-get popup
    std::string icon;      // bag icon in the item atlas: "Item_1"
    std::string picture;   // popup picture in the item atlas: "ItemGet_1"
    // An item that has two pictures in the popup (the screwdriver's two
    // blades): a tap on the picture flips the save flag `otherPictureFlag`,
    // and `otherPicture` shows while it is set. Both empty for most items.
    std::string otherPicture, otherPictureFlag;
    std::string taken;     // the flag set when a room gives it: "GetItemBattery"
    std::vector<std::string> usedUpBy;  // flags of which any one means it has left the bag for good
};

namespace ItemTable {

// Every row, by number; a broken table is a ContentError naming the row.
const std::vector<ItemRow>& Rows();
// The row of an item number, or nullptr for a number the table lacks.
const ItemRow* Find(int32_t number);
// The highest item number.
int32_t LastItem();

}  // namespace ItemTable
