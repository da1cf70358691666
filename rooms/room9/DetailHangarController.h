#pragma once
// A bay of the hangar, the one the room names in UserData::hangarNumber: the
// centre bay holds the escape pod behind the infrared barrier (the barrier's
// beams take the taps meant for the pod while it is up), the right bay the
// black light, the left bay only crates. The pod, once room 2's capsule is
// open, ends the game: "GameClear", then the ending pages.
#include "engine/Registry.h"
#include "rooms/RoomController.h"

class DetailHangarController : public RoomController<DetailHangarController> {
    ENGINE_COMPONENT(DetailHangarController)
public:
    DetailHangarController() : RoomController(Detail()) {}
    void ChangeImagesByFlag() override;
    void GetItemBlackLight();
    void GameClear();

protected:
    std::vector<Tap> Taps() override;
    std::vector<FlagRule> Rules() const override;
};
