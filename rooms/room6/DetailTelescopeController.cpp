// The stand under the bedroom's right-hand window. Once the telescope is on
// it, the view out of the window shows the planet close up.
#include "engine/Registry.h"
#include "rooms/RoomController.h"

class DetailTelescopeController : public RoomController<DetailTelescopeController> {
    ENGINE_COMPONENT(DetailTelescopeController)
public:
    DetailTelescopeController() : RoomController(Detail()) {}

    // Once placed, the stand no longer answers, whatever is selected.
    void UseItemTelescope() {
        ApplyItem({.item = Item::Telescope,
                   .flag = "UseItemTelescope",
                   .onlyOnce = true,
                   .beforeText = "UseItemTelescopeBefore",
                   .tapText = "UseItemTelescope"});
    }

protected:
    std::vector<Tap> Taps() override {
        return {CloseButton(), {"Window", Open("Planet")}, {"Stand", [this] { UseItemTelescope(); }}};
    }
    std::vector<FlagRule> Rules() const override { return {{.flag = "UseItemTelescope", .show = {"Telescope"}}}; }
};
ENGINE_REGISTER_COMPONENT(DetailTelescopeController);
