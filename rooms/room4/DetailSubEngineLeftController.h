#pragma once
// The left sub-engine: takes the stone plate with the sun (item 6) and
// powers the hall's left warp.
#include "engine/Registry.h"
#include "rooms/room4/SubEngineDetail.h"

class DetailSubEngineLeftController : public SubEngineController<DetailSubEngineLeftController> {
    ENGINE_COMPONENT(DetailSubEngineLeftController)
public:
    DetailSubEngineLeftController()
        : RoomController({.plate = 6, .otherPlates = {11, 19}, .flag = "UseItemStonePlate1", .text = "UseItemStonePlate"}) {}
    void UseItemStonePlate1() { PlacePlate(); }
};
