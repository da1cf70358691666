// The power room's monitor close up: the hall's monitor picture in katakana,
// in the same frame and places, so the alien letters can be read one by one.
#include "engine/Registry.h"
#include "rooms/RoomController.h"

class DetailMonitorR4Controller : public RoomController<DetailMonitorR4Controller> {
    ENGINE_COMPONENT(DetailMonitorR4Controller)
public:
    DetailMonitorR4Controller() : RoomController(Detail()) {}

protected:
    std::vector<Tap> Taps() override { return {CloseButton(), {"Monitor", Say("OnClickMonitorR4")}}; }
};
ENGINE_REGISTER_COMPONENT(DetailMonitorR4Controller);
