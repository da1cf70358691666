#include "rooms/room7/Room7Controller.h"

#include "frame/UserData.h"

ENGINE_REGISTER_COMPONENT(Room7Controller);

std::vector<Room7Controller::Tap> Room7Controller::Taps() {
    return {
        {"WarpAreaRight", [this] { GoToRoom(3); }},
        {"WarpAreaLeft1", Say("PowerOFF")},  // the right sub-engine has no plate yet
        {"WarpAreaLeft2", [this] { GoToRoom(10); }},
        {"DoorLeft", [this] { GoToRoom(6); }},
        {"DoorRight", [this] { GoToRoom(8); }},
        {"Microwave", Open("Microwave")},
        {"TableCenter", OpenTable(1)},
        {"TableLeft", OpenTable(2)},
        {"TableRight", OpenTable(3)},
        {"AlienFront", Say("OnClickAlien")},
        {"WhiteCat", Say("OnClickWhiteCatR7")},
    };
}

std::vector<Room7Controller::FlagRule> Room7Controller::Rules() const {
    return {
        {.flag = "UseItemHotMeatBun", .hide = {"DishCenter1"}, .show = {"DishCenter2", "Alien"}},
        {.flag = "AlienCome", .hide = {"DishCenter2", "Alien"}, .show = {"DishCenter1", "WhiteCat"}},
        {.flag = "UseItemStonePlate2", .hide = {"WarpAreaLeft1"}, .show = {"WarpAreaLeft2"}},
        {.flag = "FirstVisitR10", .hide = {"WhiteCat"}},  // the cat has gone on to the cockpit
    };
}

// The pictures are chosen before "AlienCome" is set, so the alien eats at
// the table for exactly one showing of the room: the one right after the bun
// was served.
void Room7Controller::AfterStartUp() {
    if (Flag("UseItemHotMeatBun")) SetFlag("AlienCome");
}

// One table view serves the three tables; it is told which one just before.
std::function<void()> Room7Controller::OpenTable(int32_t tableNumber) {
    return [this, tableNumber] {
        UserData::tableNumber = tableNumber;
        ShowDetail("Table");
    };
}
