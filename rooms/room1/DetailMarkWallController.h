#pragma once
// The mark on the storage-room wall: under the black light it shows the
// lever order of the cockpit. Nothing is saved; every visit needs the light.
#include "engine/Registry.h"
#include "rooms/RoomController.h"

class DetailMarkWallController : public RoomController<DetailMarkWallController> {
    ENGINE_COMPONENT(DetailMarkWallController)
public:
    DetailMarkWallController() : RoomController(Detail()) {}

    void UseItemBlackLight();

protected:
    std::vector<Tap> Taps() override;
};
