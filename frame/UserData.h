#pragma once
// Every piece of progress lives in the save store through this class, plus the
// few values of the running game that are never saved. A flag reads as set
// only when its stored value is exactly 1.
#include <cstdint>
#include <string>

class UserData {
public:
    // Not saved: reset only when the process starts.
    static int32_t nowRoomNumber;
    static int32_t selectedItem;
    static bool isDetail;
    static bool showPopup;
    static bool isAnimation;
    static int32_t tableNumber;
    static int32_t hangarNumber;

    static bool GetFlag(const std::string& progress);
    static void SetFlag(const std::string& progress, bool flag);
    static int32_t GetInt(const std::string& name);
    static void SetInt(const std::string& name, int32_t number);
    // Adds `delta` to a counter, stopping at the ends of the 32-bit range
    // (a tampered or very old save must not overflow); returns the new value.
    static int32_t AddInt(const std::string& name, int32_t delta);
    static int32_t GetItemNumber(int32_t itemBagNumber);
    static void SetItemNumber(int32_t itemBagNumber, int32_t itemNumber);
    static int32_t GetPlayCount();
    static void SetPlayCount();
    static bool IsGetNoReviewPopup();
    static void SetGetNoReviewPopup(bool flag);
    // Erases every key of the save (the start-over erase).
    static void DeleteAll();

    // Puzzle positions: "<Quest>QuestNumber" + n.
    static int32_t GetFloorColorQuestAnswer(int32_t number) { return Quest("FloorColor", number); }
    static void SetFloorColorQuestAnswer(int32_t number, int32_t count) { SetQuest("FloorColor", number, count); }
    static int32_t GetCapsuleQuestAnswer(int32_t number) { return Quest("Capsule", number); }
    static void SetCapsuleQuestAnswer(int32_t number, int32_t count) { SetQuest("Capsule", number, count); }
    static int32_t GetExperimentQuestAnswer(int32_t number) { return Quest("Experiment", number); }
    static void SetExperimentQuestAnswer(int32_t number, int32_t count) { SetQuest("Experiment", number, count); }
    static int32_t GetMisteryCircleQuestAnswer(int32_t number) { return Quest("MisteryCircle", number); }
    static void SetMisteryCircleQuestAnswer(int32_t number, int32_t count) { SetQuest("MisteryCircle", number, count); }
    static int32_t GetMemoQuestAnswer(int32_t number) { return Quest("Memo", number); }
    static void SetMemoQuestAnswer(int32_t number, int32_t count) { SetQuest("Memo", number, count); }
    static int32_t GetBackDoorQuestAnswer(int32_t number) { return Quest("BackDoor", number); }
    static void SetBackDoorQuestAnswer(int32_t number, int32_t count) { SetQuest("BackDoor", number, count); }
    static int32_t GetSaturnQuestAnswer(int32_t number) { return Quest("Saturn", number); }
    static void SetSaturnQuestAnswer(int32_t number, int32_t count) { SetQuest("Saturn", number, count); }
    // The bed puzzle's cells are flags: "BedQuestAnswer" + n.
    static bool GetBedQuestAnswer(int32_t number);
    static void SetBedQuestAnswer(int32_t number, bool flag);

private:
    static int32_t Quest(const char* quest, int32_t number);
    static void SetQuest(const char* quest, int32_t number, int32_t count);
};
