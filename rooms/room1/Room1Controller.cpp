#include "rooms/room1/Room1Controller.h"

ENGINE_REGISTER_COMPONENT(Room1Controller);

std::vector<Room1Controller::Tap> Room1Controller::Taps() {
    return {
        {"FloorSmallCircle2",
         [this] {
             GoToRoom(3);
             SetFlag("FirstVisitR3");
             PlaySE("door_open");
         }},
        {"ControlPanel", Open("ControlPanelR1")},
        {"MarkWall", Open("MarkWall")},
        {"PlasticBag", Open("PlasticBag")},
        {"WhiteCat", Say("OnClickWhiteCatR1")},
    };
}

std::vector<Room1Controller::FlagRule> Room1Controller::Rules() const {
    return {
        {.flag = "ButtonPush", .hide = {"FloorSmallCircle1"}, .show = {"FloorSmallCircle2"}},
        {.flag = "FirstVisitR3", .hide = {"WhiteCat"}},  // the cat has moved on to room 3
    };
}
