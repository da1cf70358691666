/*
 * Checks a snapshot of the save against rules that tie its keys together. The pairs go into a map
 * where a missing key reads as 0, the six slots are gathered into a multiset, and the later rules
 * compare that bag with the counters, the flags and the table of items. Each broken rule adds a
 * line and checking goes on, so one call reports everything wrong. An empty save breaks no rule.
 */
#include "app/SaveInvariants.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <set>

namespace {

// Every item a room gives, the flag its taking sets and the flags of which
// any one means it has left the bag for good. A room that gives a new item
// adds its row here.
struct TakenItem {
    const char* flag;
    int32_t item;
    // One of these flags at 1 is enough to explain why the item is no longer carried.
    std::initializer_list<const char*> usedBy;
};
// The three stone plates, items 6, 11 and 19, share one list of flags, so any of the three uses
// accounts for any plate: item 11 may be gone once UseItemStonePlate3 is 1.
const TakenItem kTakenItems[] = {
    {"GetItemBattery", 1, {"UseItemBattery"}},
    {"GetItemAntenna", 2, {"UseItemAntenna"}},
    {"GetItemKeyPanel", 3, {"UseItemKeyPanel"}},
    {"GetItemIron", 4, {"UseItemIron"}},
    {"GetItemShowcaseKey", 5, {"UseItemShowcaseKey"}},
    {"GetItemStonePlate", 6, {"UseItemStonePlate1", "UseItemStonePlate2", "UseItemStonePlate3"}},
    {"GetItemMeatBun", 7, {"UseItemMeatBun"}},
    {"GetItemHotMeatBun", 8, {"UseItemHotMeatBun"}},
    {"GetItemLaserGun", 9, {"UseItemLaserGun"}},
    {"GetItemSaturn", 10, {"UseItemSaturn"}},
    {"GetItemStonePlate2", 11, {"UseItemStonePlate1", "UseItemStonePlate2", "UseItemStonePlate3"}},
    {"GetItemFloorDoorKey", 12, {"UseItemFloorDoorKey"}},
    {"GetItemTelescope", 13, {"UseItemTelescope"}},
    {"GetItemDriver", 14, {"UseItemLever"}},
    {"GetItemLever", 15, {"UseItemLever"}},
    {"GetItemStonePlatePanel", 16, {"UseItemStonePlatePanel"}},
    {"GetItemBlackLight", 17, {"BlackLightQuestClear"}},
    {"GetItemMeteorite", 18, {"UseItemMeteorite"}},
    {"GetItemStonePlate3", 19, {"UseItemStonePlate1", "UseItemStonePlate2", "UseItemStonePlate3"}},
    {"GetItemButton", 20, {"UseItemButton"}},
    {"GetItemMemo", 21, {"MemoQuestClear"}},
};

constexpr int kSlots = 6;
constexpr int32_t kLastItem = 21;

// Keys that hold numbers rather than flags.
bool IsNumberKey(const std::string& key) {
    // A new key that holds a number has to be recognised in this function, or its first value
    // other than 0 or 1 is reported as a bad flag.
    static const std::set<std::string> numbers = {"ItemCount", "PlayCount", "PausedCount", "showHintCount"};
    if (numbers.count(key)) return true;
    // Matches exactly Item1 to Item6. ItemMax does not match, so it is held to 0 or 1 like any
    // flag.
    if (key.size() == 5 && key.rfind("Item", 0) == 0 && key[4] >= '1' && key[4] <= '6') return true;
    if (key.rfind("AlbumPhoto", 0) == 0) return true;  // the album's photo numbers
    return key.find("QuestNumber") != std::string::npos;
}

}  // namespace

std::string BrokenSaveInvariants(const SaveContents& save) {
    const std::map<std::string, int32_t> values(save.begin(), save.end());
    auto get = [&](const std::string& key) {
        const auto it = values.find(key);
        return it == values.end() ? 0 : it->second;
    };
    std::string broken;
    auto fail = [&](const std::string& line) { broken += line + "\n"; };

    // A multiset keeps repeats, which both the item count and the search for duplicates need.
    std::multiset<int32_t> carried;
    for (int slot = 1; slot <= kSlots; ++slot) {
        const int32_t item = get("Item" + std::to_string(slot));
        // A number outside 1 to 21 is reported and left out of the bag, so it does not count
        // towards ItemCount either; 0 is an empty slot.
        if (item >= 1 && item <= kLastItem) carried.insert(item);
        else if (item != 0) fail("slot " + std::to_string(slot) + " holds " + std::to_string(item) + ", no item of the game");
    }
    const int count = static_cast<int>(carried.size());
    if (get("ItemCount") != count)
        fail("ItemCount is " + std::to_string(get("ItemCount")) + " but the slots hold " + std::to_string(count) + " items");
    // Both directions are checked: ItemMax at 1 with five items fails, and so does ItemMax at 0
    // with six.
    if ((get("ItemMax") == 1) != (count == kSlots))
        fail("ItemMax is " + std::to_string(get("ItemMax")) + " with " + std::to_string(count) + " items in the bag");
    // Going through the distinct items gives one line for each repeated item, however many slots
    // hold it.
    for (int32_t item : std::set<int32_t>(carried.begin(), carried.end()))
        if (carried.count(item) > 1) fail("item " + std::to_string(item) + " is in the bag " + std::to_string(carried.count(item)) + " times");
    for (const auto& [key, value] : values)
        if (!IsNumberKey(key) && value != 0 && value != 1) fail("flag " + key + " holds " + std::to_string(value));
    // Each album frame names a photo given out, and no photo is in two frames.
    std::set<int32_t> photos;
    for (int frame = 1; frame <= 12; ++frame) {
        const int32_t photo = get("AlbumPhoto" + std::to_string(frame));
        if (photo == 0) continue;
        // With AlbumPhotoLast at 3, a frame may hold photo 1, 2 or 3, and photo 4 is reported.
        if (photo < 0 || photo > get("AlbumPhotoLast"))
            fail("album frame " + std::to_string(frame) + " holds photo " + std::to_string(photo) +
                 ", never taken (the last is " + std::to_string(get("AlbumPhotoLast")) + ")");
        if (!photos.insert(photo).second) fail("photo " + std::to_string(photo) + " is in two album frames");
    }
    for (const auto& taken : kTakenItems) {
        // An item whose taking flag is not 1 is skipped, as is one still in the bag; only a taken
        // item that is missing needs a use flag.
        if (get(taken.flag) != 1 || carried.count(taken.item)) continue;
        const bool used = std::any_of(taken.usedBy.begin(), taken.usedBy.end(),
                                      [&](const char* flag) { return get(flag) == 1; });
        if (!used) fail(std::string(taken.flag) + " is set, but item " + std::to_string(taken.item) + " is neither in the bag nor used");
    }
    return broken;
}
