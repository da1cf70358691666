// Room 9, the hangar: three automatic doors into three bays, all shown by the
// one detail "Hangar". A door opens on its first tap (its halves shrink into
// the frame) and leads into its bay on the second; every showing of the room,
// the return from a bay included, has them closed again. The white cat waits
// here, worn out until the infrared barrier is down.
#include <string>

#include "engine/Registry.h"
#include "frame/UserData.h"
#include "rooms/RoomController.h"

class Room9Controller : public RoomController<Room9Controller> {
    ENGINE_COMPONENT(Room9Controller)

    struct Door {
        const char* node;  // the tappable door
        const char* side;  // its halves are side + "DoorLeft" / side + "DoorRight"
        int32_t bay;       // UserData::hangarNumber of its bay
        std::string flag() const { return std::string(side) + "DoorOpen"; }
        std::string half(const char* which) const { return std::string(side) + "Door" + which; }
    };
    static constexpr Door kDoors[] = {{"DoorCenter", "Center", 1}, {"DoorLeft", "Left", 2}, {"DoorRight", "Right", 3}};

public:
    Room9Controller() : RoomController(Room()) {}

    void CenterDoorOpen() { DoorOpen(kDoors[0]); }
    void LeftDoorOpen() { DoorOpen(kDoors[1]); }
    void RightDoorOpen() { DoorOpen(kDoors[2]); }

protected:
    std::vector<Tap> Taps() override {
        std::vector<Tap> taps;
        for (const Door& door : kDoors) taps.push_back({door.node, [this, &door] { OnClickDoor(door); }});
        taps.push_back({"WhiteCat1", Say("OnClickWhiteCatR9Before")});
        taps.push_back({"WhiteCat2", Say("OnClickWhiteCatR9After")});
        return taps;
    }
    std::vector<FlagRule> Rules() const override {
        return {
            {.flag = "GetItemBlackLight", .hide = {"BlackLight"}},
            // the third stone plate in room 4 switches the barrier off
            {.flag = "UseItemStonePlate3", .hide = {"Infrared", "WhiteCat1"}, .show = {"WhiteCat2"}},
        };
    }
    std::vector<std::string> UsedNodes() const override {
        std::vector<std::string> halves;
        for (const Door& door : kDoors) halves.insert(halves.end(), {door.half("Left"), door.half("Right")});
        return halves;
    }
    void BeforeImages() override {
        for (const Door& door : kDoors) UserData::SetFlag(door.flag(), false);
        SetFlag("FirstVisitR9");
    }

private:
    void OnClickDoor(const Door& door) {
        if (!Flag(door.flag())) {
            DoorOpen(door);
            return;
        }
        UserData::hangarNumber = door.bay;
        ShowDetail("Hangar");
    }

    void DoorOpen(const Door& door) {
        SetFlag(door.flag());
        PlaySE("autodoor");
        ScaleTo(door.half("Left"), {0, 1, 2}, 0.5);
        ScaleTo(door.half("Right"), {0, 1, 2}, 0.5);
    }
};
ENGINE_REGISTER_COMPONENT(Room9Controller);
