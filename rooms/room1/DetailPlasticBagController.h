#pragma once
// The plastic bag beside the crates: the cold meat bun lies on a tissue, and
// the battery under the tissue.
#include "engine/Registry.h"
#include "rooms/RoomController.h"

class DetailPlasticBagController : public RoomController<DetailPlasticBagController> {
    ENGINE_COMPONENT(DetailPlasticBagController)
public:
    DetailPlasticBagController() : RoomController(Detail()) {}

    void GetItemMeatBun();
    void OnClickTissue();
    void GetItemBattery();

protected:
    std::vector<Tap> Taps() override;
    std::vector<FlagRule> Rules() const override;
};
