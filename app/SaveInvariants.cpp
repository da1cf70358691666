/*
 * Checks a snapshot of the save against the rules for the bag, the flags and the album, and
 * returns a line for each breach without stopping at the first. The slots are read first, because
 * the checks on count, duplicates and used items all rest on what they hold. The item table
 * decides which numbers are items and which flags use them up.
 */
#include "app/SaveInvariants.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <set>

#include "play/ItemTable.h"

namespace {

constexpr int kSlots = 6;

// Keys that hold numbers rather than flags.
bool IsNumberKey(const std::string& key) {
    static const std::set<std::string> numbers = {"ItemCount", "PlayCount", "PausedCount", "showHintCount"};
    if (numbers.count(key)) return true;
    // The length test keeps longer keys out: "Item3" is a number, while "ItemMax" is not and so
    // must hold 0 or 1.
    if (key.size() == 5 && key.rfind("Item", 0) == 0 && key[4] >= '1' && key[4] <= '6') return true;
    if (key.rfind("AlbumPhoto", 0) == 0) return true;  // the album's photo numbers
    return key.find("QuestNumber") != std::string::npos;
}

}  // namespace

std::string BrokenSaveInvariants(const SaveContents& save) {
    const std::map<std::string, int32_t> values(save.begin(), save.end());
    // A missing key reads as 0, so an empty save passes as an empty bag with no flags set.
    auto get = [&](const std::string& key) {
        const auto it = values.find(key);
        return it == values.end() ? 0 : it->second;
    };
    std::string broken;
    auto fail = [&](const std::string& line) { broken += line + "\n"; };

    const auto& items = ItemTable::Rows();
    // A multiset, so that an item held twice counts twice against ItemCount and can still be found
    // as a duplicate below.
    std::multiset<int32_t> carried;
    for (int slot = 1; slot <= kSlots; ++slot) {
        const int32_t item = get("Item" + std::to_string(slot));
        // An unknown number is reported and left out of carried, so it does not count as an item
        // in the checks below.
        if (ItemTable::Find(item)) carried.insert(item);
        else if (item != 0) fail("slot " + std::to_string(slot) + " holds " + std::to_string(item) + ", no item of the game");
    }
    const int count = static_cast<int>(carried.size());
    if (get("ItemCount") != count)
        fail("ItemCount is " + std::to_string(get("ItemCount")) + " but the slots hold " + std::to_string(count) + " items");
    // Both sides are yes or no: six items need ItemMax at 1, fewer need anything else. A value
    // such as 2 with five items passes here and is caught by the flag check.
    if ((get("ItemMax") == 1) != (count == kSlots))
        fail("ItemMax is " + std::to_string(get("ItemMax")) + " with " + std::to_string(count) + " items in the bag");
    // Goes over the distinct items, so a duplicate gives one line however many slots hold it.
    for (int32_t item : std::set<int32_t>(carried.begin(), carried.end()))
        if (carried.count(item) > 1) fail("item " + std::to_string(item) + " is in the bag " + std::to_string(carried.count(item)) + " times");
    for (const auto& [key, value] : values)
        if (!IsNumberKey(key) && value != 0 && value != 1) fail("flag " + key + " holds " + std::to_string(value));
    // Each album frame names a photo given out, and no photo is in two frames.
    std::set<int32_t> photos;
    for (int frame = 1; frame <= 12; ++frame) {
        const int32_t photo = get("AlbumPhoto" + std::to_string(frame));
        // 0 marks an empty frame, which any number of frames may share.
        if (photo == 0) continue;
        if (photo < 0 || photo > get("AlbumPhotoLast"))
            fail("album frame " + std::to_string(frame) + " holds photo " + std::to_string(photo) +
                 ", never taken (the last is " + std::to_string(get("AlbumPhotoLast")) + ")");
        if (!photos.insert(photo).second) fail("photo " + std::to_string(photo) + " is in two album frames");
    }
    // An item a room has given is in the bag or used up (the item table says
    // which flags use it up).
    for (const ItemRow& item : items) {
        if (get(item.taken) != 1 || carried.count(item.number)) continue;
        // An item with no flags listed gives false here, so once taken it must stay in the bag.
        const bool used = std::any_of(item.usedUpBy.begin(), item.usedUpBy.end(),
                                      [&](const std::string& flag) { return get(flag) == 1; });
        if (!used) fail(item.taken + " is set, but item " + std::to_string(item.number) + " is neither in the bag nor used");
    }
    return broken;
}
