#include "rooms/room3/Room3Controller.h"

ENGINE_REGISTER_COMPONENT(Room3Controller);

std::vector<Room3Controller::Tap> Room3Controller::Taps() {
    return {
        {"WarpAreaRight", [this] { GoToRoom(1); }},
        {"WarpAreaLeft2", [this] { GoToRoom(7); }},
        {"DoorLeft",
         [this] {
             if (!Flag("ExperimentQuestClear")) ShowDetail("ExperimentQuest");
             else GoToRoom(2);
         }},
        {"DoorRight", [this] { GoToRoom(4); }},
        {"ControlPanel", Open("ControlPanelR3")},
        {"ObjectLeft", Open("ObjectLeft")},
        {"ObjectRight", Open("ObjectRight")},
        {"Showcase", Open("Showcase")},
        {"WarpAreaLeft1", Say("PowerOFF")},  // no power yet
        {"WhiteCat", Say("OnClickWhiteCatR3")},
    };
}

std::vector<Room3Controller::FlagRule> Room3Controller::Rules() const {
    return {
        {.flag = "GetItemAntenna", .hide = {"ObjectRight1"}, .show = {"ObjectRight2"}},
        {.flag = "GetItemStonePlate", .hide = {"Showcase1"}, .show = {"Showcase2"}},
        // the stone plate in room 4's left sub-engine powers the left warp
        {.flag = "UseItemStonePlate1", .hide = {"WarpAreaLeft1"}, .show = {"WarpAreaLeft2"}},
        {.flag = "FirstVisitR7", .hide = {"WhiteCat"}},
    };
}
