#pragma once
// The centre sub-engine: takes the stone plate with the star (item 19, made
// in the item machine) and switches off the hangar's infrared barrier.
#include "engine/Registry.h"
#include "rooms/room4/SubEngineDetail.h"

class DetailSubEngineCenterController : public SubEngineController<DetailSubEngineCenterController> {
    ENGINE_COMPONENT(DetailSubEngineCenterController)
public:
    DetailSubEngineCenterController()
        : RoomController({.plate = 19, .otherPlates = {6, 11}, .flag = "UseItemStonePlate3", .text = "UseItemStonePlate3"}) {}
    void UseItemStonePlate3() { PlacePlate(); }
};
