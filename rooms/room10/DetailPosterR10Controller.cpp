#include "engine/Registry.h"
#include "rooms/RoomController.h"

// The cockpit's poster, a chart of the ship's floors: only a close button.
class DetailPosterR10Controller : public RoomController<DetailPosterR10Controller> {
    ENGINE_COMPONENT(DetailPosterR10Controller)
public:
    DetailPosterR10Controller() : RoomController(Detail()) {}

protected:
    std::vector<Tap> Taps() override { return {CloseButton()}; }
};

ENGINE_REGISTER_COMPONENT(DetailPosterR10Controller);
