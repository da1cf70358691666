// The monitor stand of the hall: the monitor, and a sliding lid on the left
// of the stand over the key blueprint. The lid is closed again at every visit.
#include "engine/Registry.h"
#include "rooms/RoomController.h"

class DetailControlPanelR3Controller : public RoomController<DetailControlPanelR3Controller> {
    ENGINE_COMPONENT(DetailControlPanelR3Controller)
public:
    DetailControlPanelR3Controller() : RoomController(Detail()) {}

    void DoorOpen() { MoveTo("Door", {12, 75, -6}, 0.5); }

protected:
    std::vector<Tap> Taps() override {
        return {
            CloseButton(),
            {"Monitor", Open("MonitorR3")},  // replaces the panel; closing it returns to the hall
            {"Door", [this] { DoorOpen(); }},
            {"KeyPanel", Take(Item::KeyBlueprint, "GetItemKeyPanel")},
        };
    }
    std::vector<FlagRule> Rules() const override { return {{.flag = "GetItemKeyPanel", .hide = {"KeyPanel"}}}; }
};
ENGINE_REGISTER_COMPONENT(DetailControlPanelR3Controller);
