// Room 8, the corridor: the front door with its code lock on the control
// panel's monitor, the back door with its sliders on to room 9, and the
// control panel's Saturn stand with the hatch beneath it: the dials as they
// were left, the hatch open on the stone plate once they are right. The
// closed front door lies over the back door, so the back door takes taps
// only once the front door is open.
#include "engine/Registry.h"
#include "rooms/RoomController.h"
#include "rooms/room8/SaturnDials.h"

class Room8Controller : public RoomController<Room8Controller> {
    ENGINE_COMPONENT(Room8Controller)
public:
    Room8Controller() : RoomController(Room()) {}

    // The open front door is drawn with its leaves pushed aside, no animation.
    void ChangeImagesByFlag() override {
        RoomControllerBase::ChangeImagesByFlag();
        if (!Flag("MemoQuestClear")) return;
        const float z = GO("FrontDoorLeft")->localPosition.z;
        GO("FrontDoorLeft")->localPosition = {-160, 0, z};
        GO("FrontDoorRight")->localPosition = {140, 0, z};
    }

protected:
    std::vector<Tap> Taps() override {
        return {
            {"BackDoorOpen", Go(9)},
            {"BackDoor", Open("BackDoorQuest")},
            {"ControlPanel", Open("ControlPanelR8")},
            {"FrontDoorCollider", Say("MemoQuestClearBefore")},
        };
    }
    std::vector<FlagRule> Rules() const override {
        return {
            {.flag = "MemoQuestClear", .hide = {"Monitor1", "FrontDoorCollider"}, .show = {"Monitor2"}},
            {.flag = "BackDoorQuestClear", .hide = {"BackDoor"}, .show = {"BackDoorOpen"}},
            {.flag = "UseItemSaturn", .show = {"Saturn3"}},  // the ornament in its socket
            {.flag = "SaturnQuestClear", .hide = {"HatchDoor"}},  // the hatch as the close-up opens it
            {.flag = "GetItemStonePlate2", .hide = {"HatchStonePlate"}},
        };
    }
    std::vector<std::string> UsedNodes() const override {
        std::vector<std::string> names = room8::SaturnNames();
        names.insert(names.end(), {"FrontDoorLeft", "FrontDoorRight"});
        return names;
    }
    void RestorePuzzle() override { room8::ShowSavedDials(*roomGO, "RoomSaturn"); }
};
ENGINE_REGISTER_COMPONENT(Room8Controller);
