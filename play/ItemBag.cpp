/*
 * Keeps the item numbers in the save, the selection and the drawn icons in step with one another.
 * SlotItem is the filter through which slots are normally read; Repair and LostItem also look at
 * the raw numbers. GetItem and LostItem write the slot first, then recount, then redraw, because
 * the count and the icons are both worked out from the stored numbers. The selection is an item
 * number in UserData rather than a slot, and 0 there means that nothing is selected.
 */
#include "play/ItemBag.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/components/Graphic.h"
#include "frame/NodeParts.h"
#include "frame/UserData.h"
#include "play/GameManager.h"
#include "play/ItemTable.h"

namespace {
constexpr const char* kGetItemPopup = "Prefabs/Popup/Popup_GetItem";
constexpr const char* kItemMaxPopup = "Prefabs/Popup/Popup_ItemMax";
}  // namespace

int32_t ItemBag::SlotItem(int32_t slot) const {
    const int32_t item = UserData::GetItemNumber(slot);
    // An empty slot returns here without a table lookup, so it is not logged as a bad number.
    if (item == 0 || screen_.itemSetting->FindItemData(item)) return item;
    // insert yields false for a pair already in the set, so repeated redraws do not repeat the
    // message. A different bad number in the same slot is a new pair and is logged too.
    if (reportedSlots_.insert({slot, item}).second)
        engine::Log("bag slot " + std::to_string(slot) + " holds item number " + std::to_string(item) +
                    ", which is not an item of the game (1.." + std::to_string(ItemTable::LastItem()) +
                    "); the slot is shown empty");
    return 0;
}

void ItemBag::CountFromSlots() {
    int32_t count = 0;
    // Each comparison adds 0 or 1. Five known items and one unknown number make 5, so the bag does
    // not count as full.
    for (int32_t slot = 1; slot <= kSlots; ++slot) count += SlotItem(slot) != 0;
    UserData::SetInt("ItemCount", count);
    UserData::SetFlag("ItemMax", count == kSlots);
}

void ItemBag::Repair() {
    // Only a number outside the item table is nonzero in the save and 0 from SlotItem. SlotItem
    // also logs it here, before the number is erased.
    for (int32_t slot = 1; slot <= kSlots; ++slot)
        if (UserData::GetItemNumber(slot) != 0 && SlotItem(slot) == 0) UserData::SetItemNumber(slot, 0);
    GiveBackLostItems();
    // Read after the give-back but before CountFromSlots overwrites both values. A saved count of
    // 2 with one item given back therefore becomes 3 and is logged as a mismatch.
    const int32_t stored = UserData::GetInt("ItemCount");
    const bool storedMax = UserData::GetFlag("ItemMax");
    CountFromSlots();
    if (UserData::GetInt("ItemCount") != stored || UserData::GetFlag("ItemMax") != storedMax)
        engine::Log("bag: the saved count " + std::to_string(stored) + (storedMax ? " (full)" : "") +
                    " did not match the slots; it is now " + std::to_string(UserData::GetInt("ItemCount")));
}

// An item a room has given (its flag is set) that is neither in the bag nor
// used up would be gone for good, and the game with it: a slot the save lost
// (a value no number, a write an older game left half done) gives it back.
void ItemBag::GiveBackLostItems() {
    auto inBag = [&](int32_t item) {
        for (int32_t slot = 1; slot <= kSlots; ++slot)
            if (SlotItem(slot) == item) return true;
        return false;
    };
    // Rows come in number order, so when empty slots are scarce the lower item numbers get them
    // first. The count is left to Repair, which recounts afterwards.
    for (const ItemRow& row : ItemTable::Rows()) {
        if (!UserData::GetFlag(row.taken) || inBag(row.number)) continue;
        if (std::any_of(row.usedUpBy.begin(), row.usedUpBy.end(), [](const std::string& flag) { return UserData::GetFlag(flag); }))
            continue;
        // Stops at the lowest empty slot, or at 7, one past the last, when all six are taken.
        int32_t slot = 1;
        while (slot <= kSlots && SlotItem(slot) != 0) ++slot;
        if (slot > kSlots) {
            engine::Log("bag: item " + std::to_string(row.number) + " (" + row.taken +
                        ") is neither in the bag nor used, and the bag is full: it cannot be given back");
            continue;
        }
        UserData::SetItemNumber(slot, row.number);
        engine::Log("bag: item " + std::to_string(row.number) + " (" + row.taken +
                    ") was neither in the bag nor used; given back in slot " + std::to_string(slot));
    }
}

// Does not look for the item in other slots: giving the same number twice fills two slots. The new
// item is not selected either.
bool ItemBag::GetItem(int32_t itemNumber, bool showPopup) {
    // Must be set before OpenPopup, which takes no item number itself. It changes even when the
    // bag turns out to be full.
    popItemNumber = itemNumber;
    for (int32_t slot = 1; slot <= kSlots; ++slot) {
        if (SlotItem(slot) != 0) continue;
        UserData::SetItemNumber(slot, itemNumber);
        CountFromSlots();
        if (showPopup) OpenPopup();
        SetItemBagImage();
        return true;
    }
    CountFromSlots();
    engine::Log("bag: no empty slot for item " + std::to_string(itemNumber) + "; it stays where it was");
    return false;
}

// Does not test "ItemMax"; deciding that the bag is full is up to the caller.
void ItemBag::IsItemMax() { engine::World::Current()->Instantiate(kItemMaxPopup, screen_.popup.get()); }

void ItemBag::UseItem(bool lostItem) {
    if (UserData::selectedItem == 0) return;
    if (!lostItem) {
        LostItem(UserData::selectedItem);
    } else {
        UserData::selectedItem = 0;
        SetItemBagImage();
    }
}

// Clears the first slot with this number, so a duplicate further on stays. The selection is
// dropped even if the item was not found or another one was selected. With slots 3, 7 and the rest
// empty, losing 3 leaves 0, 7, and the next GetItem fills slot 1.
void ItemBag::LostItem(int32_t itemNumber) {
    for (int32_t slot = 1; slot <= kSlots; ++slot) {
        if (UserData::GetItemNumber(slot) != itemNumber) continue;
        UserData::SetItemNumber(slot, 0);
        break;
    }
    CountFromSlots();
    UserData::selectedItem = 0;
    SetItemBagImage();
}

void ItemBag::SetItemBagImage() {
    for (int32_t n = 1; n <= kSlots; ++n) {
        const std::string slot = std::to_string(n);
        engine::Node* icon = screen_.GO->Get("Item_" + slot);
        engine::Node* frame = screen_.GO->Get("ItemSelect_" + slot);
        const int32_t item = SlotItem(n);
        if (item == 0) {
            icon->SetActive(false);
            frame->SetActive(false);
            continue;
        }
        // SlotItem has already found this number in the table, so GetItemData does not throw here.
        // After the loop the field holds the row of the last filled slot.
        itemData = screen_.itemSetting->GetItemData(item);
        engine::Image* image = ImageOf(icon);
        const auto& atlas = GameManager::iconAtlasSprite;
        image->SetSprite(atlas ? atlas->GetSprite(itemData.itemImage) : nullptr);
        // Comes after SetSprite because the native size is taken from the sprite.
        image->SetNativeSize();
        icon->SetActive(true);
        // Compares item numbers, not slots, so two slots with the same selected item both get a
        // frame.
        frame->SetActive(item == UserData::selectedItem);
    }
}

// With item 4 in slot 2 and nothing selected, the first tap on slot 2 selects 4 and the second
// opens its popup, leaving 4 selected.
void ItemBag::OnClickItemBag(int32_t buttonNumber) {
    if (UserData::isAnimation) return;
    const int32_t item = SlotItem(buttonNumber);
    if (item != 0) {
        if (item == UserData::selectedItem) {
            popItemNumber = item;
            OpenPopup();
        } else {
            UserData::selectedItem = item;
        }
    } else {
        UserData::selectedItem = 0;
    }
    SetItemBagImage();
}

void ItemBag::OpenPopup() {
    // Runs before Instantiate, so that it acts on what was open until now and not on the new
    // popup.
    screen_.HidePopup();
    engine::World::Current()->Instantiate(kGetItemPopup, screen_.popup.get());
    UserData::showPopup = true;
}
