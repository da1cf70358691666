#pragma once
// The shelf at the back of the laboratory: the laser gun behind a glass
// door, and the 3 x 3 button panel that opens it.
#include "engine/Registry.h"
#include "rooms/RoomController.h"

class DetailSafeController : public RoomController<DetailSafeController> {
    ENGINE_COMPONENT(DetailSafeController)
public:
    DetailSafeController() : RoomController(Detail()) {}

    void GetItemLaserGun();

protected:
    std::vector<Tap> Taps() override;
    std::vector<FlagRule> Rules() const override;
};
