// The wagon's tray in the laboratory, with the iron on it.
#include "engine/Registry.h"
#include "rooms/RoomController.h"

class DetailTrayController : public RoomController<DetailTrayController> {
    ENGINE_COMPONENT(DetailTrayController)
public:
    DetailTrayController() : RoomController(Detail()) {}

protected:
    std::vector<Tap> Taps() override { return {CloseButton(), {"Iron", Take(Item::Iron, "GetItemIron")}}; }
    std::vector<FlagRule> Rules() const override { return {{.flag = "GetItemIron", .hide = {"Iron"}}}; }
};
ENGINE_REGISTER_COMPONENT(DetailTrayController);
