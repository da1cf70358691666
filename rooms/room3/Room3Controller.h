#pragma once
// Room 3, the entrance hall: the hub of the first floor. Warp areas lead back
// to room 1 and (once powered) up to room 7; the left door opens onto room 2
// after its kana lock, the right door onto room 4.
#include "engine/Registry.h"
#include "rooms/RoomController.h"

class Room3Controller : public RoomController<Room3Controller> {
    ENGINE_COMPONENT(Room3Controller)
public:
    Room3Controller() : RoomController(Room("N")) {}

protected:
    std::vector<Tap> Taps() override;
    std::vector<FlagRule> Rules() const override;
};
