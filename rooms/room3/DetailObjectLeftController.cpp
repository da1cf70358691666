// The strange object on the left of the hall; nothing to take.
#include "engine/Registry.h"
#include "rooms/RoomController.h"

class DetailObjectLeftController : public RoomController<DetailObjectLeftController> {
    ENGINE_COMPONENT(DetailObjectLeftController)
public:
    DetailObjectLeftController() : RoomController(Detail()) {}

protected:
    std::vector<Tap> Taps() override { return {CloseButton(), {"Base", Say("OnClickBase")}}; }
};
ENGINE_REGISTER_COMPONENT(DetailObjectLeftController);
