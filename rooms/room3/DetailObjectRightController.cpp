// The round object on the right of the hall, with the antenna on top.
#include "engine/Registry.h"
#include "rooms/RoomController.h"

class DetailObjectRightController : public RoomController<DetailObjectRightController> {
    ENGINE_COMPONENT(DetailObjectRightController)
public:
    DetailObjectRightController() : RoomController(Detail()) {}

protected:
    std::vector<Tap> Taps() override {
        return {CloseButton(), {"Antenna", Take(Item::Antenna, "GetItemAntenna")}, {"Base", Say("OnClickBase")}};
    }
    std::vector<FlagRule> Rules() const override { return {{.flag = "GetItemAntenna", .hide = {"Antenna"}}}; }
};
ENGINE_REGISTER_COMPONENT(DetailObjectRightController);
