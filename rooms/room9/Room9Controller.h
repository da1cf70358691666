#pragma once
// Room 9, the hangar: three automatic doors into three bays, all shown by the
// one detail "Hangar". A door opens on its first tap and leads into its bay
// on the second; every showing of the room has them closed again. The white
// cat waits here, worn out until the infrared barrier is down.
#include <string>

#include "engine/Registry.h"
#include "rooms/RoomController.h"

class Room9Controller : public RoomController<Room9Controller> {
    ENGINE_COMPONENT(Room9Controller)
public:
    Room9Controller() : RoomController(Room("B")) {}

    void CenterDoorOpen() { OpenDoor(kDoors[0]); }
    void LeftDoorOpen() { OpenDoor(kDoors[1]); }
    void RightDoorOpen() { OpenDoor(kDoors[2]); }

protected:
    std::vector<Tap> Taps() override;
    std::vector<FlagRule> Rules() const override;
    void BeforeImages() override;

private:
    struct Door {
        const char* node;  // the tappable door
        const char* side;  // its halves are side + "DoorLeft" / side + "DoorRight"
        int32_t bay;       // UserData::hangarNumber of its bay
        std::string flag() const { return std::string(side) + "DoorOpen"; }
    };
    static constexpr Door kDoors[] = {{"DoorCenter", "Center", 1}, {"DoorLeft", "Left", 2}, {"DoorRight", "Right", 3}};

    void OnClickDoor(const Door& door);
    void OpenDoor(const Door& door);
};
