#include "rooms/room9/Room9Controller.h"

#include "frame/UserData.h"

ENGINE_REGISTER_COMPONENT(Room9Controller);

std::vector<Room9Controller::Tap> Room9Controller::Taps() {
    std::vector<Tap> taps;
    for (const Door& door : kDoors) taps.push_back({door.node, [this, &door] { OnClickDoor(door); }});
    taps.push_back({"WhiteCat1", Say("OnClickWhiteCatR9Before")});
    taps.push_back({"WhiteCat2", Say("OnClickWhiteCatR9After")});
    return taps;
}

std::vector<Room9Controller::FlagRule> Room9Controller::Rules() const {
    return {
        {.flag = "GetItemBlackLight", .hide = {"BlackLight"}},
        // the third stone plate in room 4 switches the barrier off
        {.flag = "UseItemStonePlate3", .hide = {"Infrared", "WhiteCat1"}, .show = {"WhiteCat2"}},
    };
}

// The doors stand open only for the visit that opened them (the return from
// a bay rebuilds the room too).
void Room9Controller::BeforeImages() {
    for (const Door& door : kDoors) UserData::SetFlag(door.flag(), false);
    SetFlag("FirstVisitR9");
}

void Room9Controller::OnClickDoor(const Door& door) {
    if (!Flag(door.flag())) {
        OpenDoor(door);
        return;
    }
    UserData::hangarNumber = door.bay;
    ShowDetail("Hangar");
}

// The halves shrink into the frame on either side.
void Room9Controller::OpenDoor(const Door& door) {
    SetFlag(door.flag());
    PlaySE("autodoor");
    ScaleTo(std::string(door.side) + "DoorLeft", {0, 1, 2}, 0.5);
    ScaleTo(std::string(door.side) + "DoorRight", {0, 1, 2}, 0.5);
}
