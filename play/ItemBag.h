#pragma once
// The six-slot bag of the play screen: the slots kept in the save, the
// selected item, the icons and selection frames of the interface, and the
// item-get and bag-full popups. The play screen owns it and answers for it
// to the rooms (GameManager::GetItem, UseItem, LostItem, IsItemMax, ...).
//
// Slots are never compacted: an emptied slot stays empty in place and is the
// first to be filled again if it is the lowest empty one. A slot whose
// stored number is no item of the game (a corrupt save) is logged once and is
// empty everywhere: drawn, tapped and filled alike. "ItemCount" and "ItemMax"
// always follow from the slots, so a count that disagrees with them (a
// tampered save) can never make an item vanish.
#include <cstdint>
#include <set>
#include <utility>

#include "engine/Node.h"
#include "play/ItemSettingBase.h"

class GameManager;

class ItemBag {
public:
    static constexpr int32_t kSlots = 6;

    explicit ItemBag(GameManager& screen) : screen_(screen) {}
    ItemBag(const ItemBag&) = delete;
    ItemBag& operator=(const ItemBag&) = delete;

    int32_t popItemNumber = 0;  // the item the item-get popup shows
    ItemSettingBase itemData;   // the last item looked up

    // Into the lowest empty slot, with the item-get popup if asked; "ItemMax"
    // once the bag holds six. A full bag stores nothing and says so (false).
    bool GetItem(int32_t itemNumber, bool showPopup);
    // The bag-full popup.
    void IsItemMax();
    // The selected item leaves the bag, or (lostItem true) is only deselected.
    void UseItem(bool lostItem);
    // Takes the item out of its slot; clears "ItemMax" and the selection.
    void LostItem(int32_t itemNumber);
    void SetItemBagImage();
    // A tap on slot n: selects its item, or opens the popup of the selected
    // one; an empty slot selects nothing. Ignored during an animation.
    void OnClickItemBag(int32_t buttonNumber);
    void OpenPopup();
    // The item in slot n if the item table knows it; 0 otherwise.
    int32_t SlotItem(int32_t slot) const;
    // At the play screen's start: a slot holding no item of the game is
    // emptied, an item taken but neither in the bag nor used is given back,
    // and the count and "ItemMax" are set from the slots.
    void Repair();

private:
    void GiveBackLostItems();
    // "ItemCount" and "ItemMax" from what the slots hold.
    void CountFromSlots();

    GameManager& screen_;  // the owner: the bag lives and dies with it
    mutable std::set<std::pair<int32_t, int32_t>> reportedSlots_;  // (slot, item) already logged
};
