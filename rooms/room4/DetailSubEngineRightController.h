#pragma once
// The right sub-engine: takes the stone plate with the moon (item 11) and
// powers the dining room's left warp.
#include "engine/Registry.h"
#include "rooms/room4/SubEngineDetail.h"

class DetailSubEngineRightController : public SubEngineController<DetailSubEngineRightController> {
    ENGINE_COMPONENT(DetailSubEngineRightController)
public:
    DetailSubEngineRightController()
        : RoomController({.plate = 11, .otherPlates = {6, 19}, .flag = "UseItemStonePlate2", .text = "UseItemStonePlate"}) {}
    void UseItemStonePlate2() { PlacePlate(); }
};
