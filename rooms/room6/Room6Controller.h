#pragma once
// Room 6, the bedroom. Saturn ornaments hang from the ceiling; the laser gun
// cuts the chain of the second from the right and its Saturn drops to the
// floor. The floor hatch takes the key from the cockpit, the stand under the
// right-hand window takes the telescope, and the bed's quilt is the clue of
// the laboratory's grid.
#include "engine/Registry.h"
#include "rooms/RoomController.h"

class Room6Controller : public RoomController<Room6Controller> {
    ENGINE_COMPONENT(Room6Controller)
public:
    Room6Controller() : RoomController(Room("B")) {}

    void UseItemLaserGun();
    void SaturnDropAnimation();
    void GetItemSaturn();
    void ChangeImagesByFlag() override;

protected:
    std::vector<Tap> Taps() override;
    std::vector<FlagRule> Rules() const override;
};
