// The bedroom's floor hatch: the key from the cockpit opens it, and the
// telescope lies inside.
#include "engine/Registry.h"
#include "rooms/RoomController.h"

class DetailFloorDoorController : public RoomController<DetailFloorDoorController> {
    ENGINE_COMPONENT(DetailFloorDoorController)
public:
    DetailFloorDoorController() : RoomController(Detail()) {}

    void UseItemFloorDoorKey() {
        ApplyItem({.item = Item::FloorDoorKey,
                   .flag = "UseItemFloorDoorKey",
                   .onlyOnce = true,
                   .beforeText = "UseItemFloorDoorKeyBefore",
                   .sound = "key_open"});
    }
    // No precondition: the telescope's node is hidden until the hatch is open.
    void GetItemTelescope() { TakeItem(Item::Telescope, "GetItemTelescope"); }

protected:
    std::vector<Tap> Taps() override {
        return {CloseButton(),
                {"DoorClose", [this] { UseItemFloorDoorKey(); }},
                {"Telescope", [this] { GetItemTelescope(); }}};
    }
    std::vector<FlagRule> Rules() const override {
        return {
            {.flag = "UseItemFloorDoorKey", .hide = {"DoorClose"}, .show = {"DoorOpen", "Telescope"}},
            {.flag = "GetItemTelescope", .hide = {"Telescope"}},
        };
    }
};
ENGINE_REGISTER_COMPONENT(DetailFloorDoorController);
