#pragma once
// Room 10, the cockpit, the top of the ship: the lever console, the window
// onto space with the rocket that passes once the levers are solved (room 2's
// capsule code on its side), the meteorite that the levers bring into the
// catch tray, and the warp back down to room 7. The white cat rests here
// until room 9 has been reached.
#include "engine/Registry.h"
#include "rooms/RoomController.h"

class Room10Controller : public RoomController<Room10Controller> {
    ENGINE_COMPONENT(Room10Controller)
public:
    Room10Controller() : RoomController(Room("N")) {}
    void GetItemMeteorite();

protected:
    std::vector<Tap> Taps() override;
    std::vector<FlagRule> Rules() const override;
    void BeforeImages() override;
};
