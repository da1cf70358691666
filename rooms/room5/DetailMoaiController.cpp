// The moai up close, under gravity: it stands on the stone-plate blueprint,
// which cannot be pulled from under it.
#include "engine/Registry.h"
#include "rooms/RoomController.h"

class DetailMoaiController : public RoomController<DetailMoaiController> {
    ENGINE_COMPONENT(DetailMoaiController)
public:
    DetailMoaiController() : RoomController(Detail()) {}

protected:
    std::vector<Tap> Taps() override { return {CloseButton(), {"StonePlatePanel", Say("GravityStonePlatePanel")}}; }
    std::vector<FlagRule> Rules() const override {
        return {{.flag = "GetItemStonePlatePanel", .hide = {"StonePlatePanel"}}};
    }
};
ENGINE_REGISTER_COMPONENT(DetailMoaiController);
