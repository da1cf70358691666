// Room 6, the bedroom. Saturn ornaments hang from the ceiling; the laser gun
// cuts the chain of the second from the right and its Saturn drops to the
// floor. The floor hatch takes the key from the cockpit, the stand under the
// right-hand window takes the telescope, and the bed's quilt is the clue of
// the laboratory's grid.
#include "engine/Node.h"
#include "engine/Registry.h"
#include "frame/UserData.h"
#include "play/GameManager.h"
#include "rooms/RoomController.h"

namespace {
// Where the Saturn lands; a later visit puts it there at once, a hair further
// back so that it lies behind what stands on the floor.
const engine::Vec3 kSaturnFalling{186, -300, -14};
const engine::Vec3 kSaturnOnTheFloor{186, -300, -16};
}  // namespace

class Room6Controller : public RoomController<Room6Controller> {
    ENGINE_COMPONENT(Room6Controller)
public:
    Room6Controller() : RoomController(Room()) {}

    // Only the laser gun cuts the chain; anything else is ignored without a word.
    void UseItemLaserGun() {
        if (Flag("UseItemLaserGun") || !Selected(Item::LaserGun)) return;
        gameManager->UseItem(false);
        SetFlag("UseItemLaserGun");
        PlaySE("laser");
        SaturnDropAnimation();
    }

    // Half a second of fall; it does not lock the room, so the Saturn can be
    // taken before it lands.
    void SaturnDropAnimation() { MoveTo("Saturn", kSaturnFalling, 0.5); }

    void GetItemSaturn() {
        if (!Flag("UseItemLaserGun")) return;  // still hanging out of reach
        TakeItem(Item::Saturn, "GetItemSaturn");
    }

    // The Saturn lies where it fell on every later visit; the drop plays once.
    void ChangeImagesByFlag() override {
        if (Flag("UseItemLaserGun")) GO("Saturn")->localPosition = kSaturnOnTheFloor;
        RoomControllerBase::ChangeImagesByFlag();
    }

protected:
    std::vector<Tap> Taps() override {
        return {
            {"FloorDoor", Open("FloorDoor")},
            {"WindowRight", Open("Telescope")},
            {"Chain", [this] { UseItemLaserGun(); }},
            {"Saturn", [this] { GetItemSaturn(); }},
        };
    }
    // Besides the Saturn, the room shows what was done in its close-ups.
    std::vector<FlagRule> Rules() const override {
        return {
            {.flag = "GetItemSaturn", .hide = {"Saturn"}},
            {.flag = "UseItemFloorDoorKey", .show = {"FloorDoorOpen"}},
            {.flag = "UseItemFloorDoorKey", .unless = "GetItemTelescope", .show = {"FloorDoorTelescope"}},
            {.flag = "UseItemTelescope", .show = {"WindowTelescope"}},
        };
    }
};
ENGINE_REGISTER_COMPONENT(Room6Controller);
