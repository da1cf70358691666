#pragma once
// Room 4, the power room: the control panel and its monitor, the main engine,
// three sub-engines that take the stone plates, and the mystery circle on the
// wall that locks the door to room 5 (and hides the lever socket behind it).
#include "engine/Registry.h"
#include "rooms/RoomController.h"

class Room4Controller : public RoomController<Room4Controller> {
    ENGINE_COMPONENT(Room4Controller)
public:
    Room4Controller() : RoomController(Room("B")) {}

protected:
    std::vector<Tap> Taps() override;
    std::vector<FlagRule> Rules() const override;
    void BeforeImages() override;
};
