/*
 * Turns named pieces of progress into integer entries of the one save store, building numbered
 * keys from a prefix and an index. Flags, counters and puzzle positions share a single key space,
 * so two uses of the same name would overwrite each other. A key that was never written reads as
 * 0, which means false for a flag. The static values below stay in memory and are not touched by
 * DeleteAll.
 */
#include "frame/UserData.h"

#include <algorithm>
#include <limits>

#include "engine/store/KeyValueStore.h"

int32_t UserData::nowRoomNumber = 0;
int32_t UserData::selectedItem = 0;
bool UserData::isDetail = false;
bool UserData::showPopup = false;
bool UserData::isAnimation = false;
int32_t UserData::tableNumber = 0;
int32_t UserData::hangarNumber = 0;

namespace {
engine::KeyValueStore& Store() { return engine::SaveStore(); }
}  // namespace

// A counter that has reached 2 reads as false here, because only 1 counts as set.
bool UserData::GetFlag(const std::string& progress) { return Store().Get(progress, 0) == 1; }
void UserData::SetFlag(const std::string& progress, bool flag) { Store().Set(progress, flag ? 1 : 0); }
int32_t UserData::GetInt(const std::string& name) { return Store().Get(name, 0); }
void UserData::SetInt(const std::string& name, int32_t number) { Store().Set(name, number); }
int32_t UserData::AddInt(const std::string& name, int32_t delta) {
    // The sum is made in 64 bits so that it cannot overflow before the clamp: 2147483647 + 1 gives
    // 2147483648, which is stored as 2147483647.
    const int64_t sum = static_cast<int64_t>(GetInt(name)) + delta;
    const int32_t value = static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    SetInt(name, value);
    return value;
}
// Slot 3 is the key "Item3"; a slot never written gives 0.
int32_t UserData::GetItemNumber(int32_t slot) { return Store().Get("Item" + std::to_string(slot), 0); }
void UserData::SetItemNumber(int32_t slot, int32_t item) { Store().Set("Item" + std::to_string(slot), item); }
int32_t UserData::GetPlayCount() { return Store().Get("PlayCount", 0); }
// Takes no value: each call adds one to the stored count.
void UserData::SetPlayCount() { AddInt("PlayCount", 1); }
bool UserData::IsGetNoReviewPopup() { return Store().Get("GetNoReviewPopup", 0) == 1; }
void UserData::SetGetNoReviewPopup(bool flag) { Store().Set("GetNoReviewPopup", flag ? 1 : 0); }
void UserData::DeleteAll() { Store().DeleteAll(); }

bool UserData::GetBedQuestAnswer(int32_t number) { return Store().Get("BedQuestAnswer" + std::to_string(number), 0) == 1; }
void UserData::SetBedQuestAnswer(int32_t number, bool flag) {
    Store().Set("BedQuestAnswer" + std::to_string(number), flag ? 1 : 0);
}

// Quest("Saturn", 2) reads "SaturnQuestNumber2". SetQuest has to build the key in the same way,
// and changing the pattern would orphan existing saves.
int32_t UserData::Quest(const char* quest, int32_t number) {
    return Store().Get(std::string(quest) + "QuestNumber" + std::to_string(number), 0);
}
void UserData::SetQuest(const char* quest, int32_t number, int32_t count) {
    Store().Set(std::string(quest) + "QuestNumber" + std::to_string(number), count);
}
