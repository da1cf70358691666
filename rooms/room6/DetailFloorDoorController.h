#pragma once
// The bedroom's floor hatch: the key from the cockpit opens it, and the
// telescope lies inside.
#include "engine/Registry.h"
#include "rooms/RoomController.h"

class DetailFloorDoorController : public RoomController<DetailFloorDoorController> {
    ENGINE_COMPONENT(DetailFloorDoorController)
public:
    DetailFloorDoorController() : RoomController(Detail()) {}

    void UseItemFloorDoorKey() {
        ApplyItem({.item = 12,
                   .flag = "UseItemFloorDoorKey",
                   .onlyOnce = true,
                   .beforeText = "UseItemFloorDoorKeyBefore",
                   .sound = "key_open"});
    }
    // The telescope can only be reached once the hatch is open: its node is
    // hidden until then.
    void GetItemTelescope() { TakeItem(13, "GetItemTelescope"); }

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
