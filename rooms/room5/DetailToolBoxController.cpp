// The tool box on the treasure room's shelf: one tap opens its lid for good,
// and the screwdriver lies inside.
#include "engine/Registry.h"
#include "rooms/RoomController.h"

class DetailToolBoxController : public RoomController<DetailToolBoxController> {
    ENGINE_COMPONENT(DetailToolBoxController)
public:
    DetailToolBoxController() : RoomController(Detail()) {}

    void ToolBoxDoorOpen() {
        SetFlag("ToolBoxDoorOpen");
        ChangeImagesByFlag();
    }
    void GetItemDriver() { TakeItem(Item::Screwdriver, "GetItemDriver"); }

protected:
    std::vector<Tap> Taps() override {
        return {CloseButton(), {"DoorClose", [this] { ToolBoxDoorOpen(); }}, {"Driver", [this] { GetItemDriver(); }}};
    }
    std::vector<FlagRule> Rules() const override {
        return {
            {.flag = "ToolBoxDoorOpen", .hide = {"DoorClose"}, .show = {"DoorOpen", "Driver"}},
            {.flag = "GetItemDriver", .hide = {"Driver"}},
        };
    }
};
ENGINE_REGISTER_COMPONENT(DetailToolBoxController);
