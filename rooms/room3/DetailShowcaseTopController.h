/*
 * Routes a tap on the plate to a pick-up under the flag GetItemStonePlate, while the other
 * treasures only answer with text.
 */
#pragma once
// The open showcase seen from above: the stone plate among other treasures.
#include "engine/Registry.h"
#include "rooms/RoomController.h"

class DetailShowcaseTopController : public RoomController<DetailShowcaseTopController> {
    ENGINE_COMPONENT(DetailShowcaseTopController)
public:
    DetailShowcaseTopController() : RoomController(Detail()) {}

    void GetItemStonePlate() { TakeItem(6, "GetItemStonePlate"); }

protected:
    std::vector<Tap> Taps() override {
        return {CloseButton(),
                {"StonePlate", [this] { GetItemStonePlate(); }},
                {"OtherTreasure", Say("OnClickOtherTreasure")}};
    }
    // Must name the same flag as the pick-up above, or the taken plate would stay visible.
    std::vector<FlagRule> Rules() const override { return {{.flag = "GetItemStonePlate", .hide = {"StonePlate"}}}; }
};
