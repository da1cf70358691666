#include "rooms/room8/Room8Controller.h"

ENGINE_REGISTER_COMPONENT(Room8Controller);

std::vector<Room8Controller::Tap> Room8Controller::Taps() {
    return {
        {"BackDoorOpen", [this] { GoToRoom(9); }},
        {"BackDoor", Open("BackDoorQuest")},  // reachable once the front door is open
        {"ControlPanel", Open("ControlPanelR8")},
        {"FrontDoorCollider", Say("MemoQuestClearBefore")},
    };
}

std::vector<Room8Controller::FlagRule> Room8Controller::Rules() const {
    return {
        {.flag = "MemoQuestClear", .hide = {"Monitor1", "FrontDoorCollider"}, .show = {"Monitor2"}},
        {.flag = "BackDoorQuestClear", .hide = {"BackDoor"}, .show = {"BackDoorOpen"}},
    };
}

// The open front door is drawn with its leaves pushed aside, no animation.
void Room8Controller::ChangeImagesByFlag() {
    RoomControllerBase::ChangeImagesByFlag();
    if (!Flag("MemoQuestClear")) return;
    const float z = GO("FrontDoorLeft")->localPosition.z;
    GO("FrontDoorLeft")->localPosition = {-160, 0, z};
    GO("FrontDoorRight")->localPosition = {140, 0, z};
}
