// The mark on the storage-room wall: under the black light it shows the
// lever order of the cockpit. Nothing is saved; every visit needs the light.
#include "engine/Registry.h"
#include "rooms/RoomController.h"

class DetailMarkWallController : public RoomController<DetailMarkWallController> {
    ENGINE_COMPONENT(DetailMarkWallController)
public:
    DetailMarkWallController() : RoomController(Detail()) {}

    // The light stays in the bag and stays selected.
    void UseItemBlackLight() {
        if (!Selected(Item::BlackLight)) return;
        SetActive("Mark", false);
        SetActive("Shine", true);
        PlaySE("discovery");
    }

protected:
    std::vector<Tap> Taps() override { return {CloseButton(), {"Mark", [this] { UseItemBlackLight(); }}}; }
    std::vector<std::string> UsedNodes() const override { return {"Shine"}; }
};
ENGINE_REGISTER_COMPONENT(DetailMarkWallController);
