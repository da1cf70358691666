// The open showcase seen from above: the stone plate among other treasures.
#include "engine/Registry.h"
#include "rooms/RoomController.h"

class DetailShowcaseTopController : public RoomController<DetailShowcaseTopController> {
    ENGINE_COMPONENT(DetailShowcaseTopController)
public:
    DetailShowcaseTopController() : RoomController(Detail()) {}

protected:
    // Taking the plate has no flag condition here, because this view opens from CaseOpen, which
    // the front view shows on UseItemShowcaseKey.
    std::vector<Tap> Taps() override {
        return {CloseButton(),
                {"StonePlate", Take(Item::StonePlate, "GetItemStonePlate")},
                {"OtherTreasure", Say("OnClickOtherTreasure")}};
    }
    // The front view hides its own StonePlate by this same flag, so the name must match there and
    // in Take above.
    std::vector<FlagRule> Rules() const override { return {{.flag = "GetItemStonePlate", .hide = {"StonePlate"}}}; }
};
ENGINE_REGISTER_COMPONENT(DetailShowcaseTopController);
