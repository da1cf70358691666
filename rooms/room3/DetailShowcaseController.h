#pragma once
// The locked showcase of the hall, from the front. The key from room 2's
// item machine opens it; the open case leads to the view from above.
#include "engine/Registry.h"
#include "rooms/RoomController.h"

class DetailShowcaseController : public RoomController<DetailShowcaseController> {
    ENGINE_COMPONENT(DetailShowcaseController)
public:
    DetailShowcaseController() : RoomController(Detail()) {}

    void UseItemShowcaseKey();

protected:
    std::vector<Tap> Taps() override;
    std::vector<FlagRule> Rules() const override;
};
