#pragma once
// Room 1, the storage room in the basement, where a new game starts. The
// only way out is the floor warp to room 3, which lights up once the power
// is on.
#include "engine/Registry.h"
#include "rooms/RoomController.h"

class Room1Controller : public RoomController<Room1Controller> {
    ENGINE_COMPONENT(Room1Controller)
public:
    Room1Controller() : RoomController(Room("N")) {}

protected:
    std::vector<Tap> Taps() override;
    std::vector<FlagRule> Rules() const override;
};
