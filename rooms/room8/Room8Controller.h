#pragma once
// Room 8, the corridor: the front door with its code lock on the control
// panel's monitor, the back door with its sliders on to room 9, and the
// control panel's Saturn stand with the hatch beneath it.
#include "engine/Registry.h"
#include "rooms/RoomController.h"

class Room8Controller : public RoomController<Room8Controller> {
    ENGINE_COMPONENT(Room8Controller)
public:
    Room8Controller() : RoomController(Room("B")) {}
    void ChangeImagesByFlag() override;

protected:
    std::vector<Tap> Taps() override;
    std::vector<FlagRule> Rules() const override;
};
