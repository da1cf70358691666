// The hall's monitor close up: a line of alien writing. Read next to the
// monitor of room 4, it gives the letters of the left door's code.
#include "engine/Registry.h"
#include "rooms/RoomController.h"

class DetailMonitorR3Controller : public RoomController<DetailMonitorR3Controller> {
    ENGINE_COMPONENT(DetailMonitorR3Controller)
public:
    DetailMonitorR3Controller() : RoomController(Detail()) {}

protected:
    std::vector<Tap> Taps() override { return {CloseButton(), {"Monitor", Say("OnClickMonitorR3")}}; }
};
ENGINE_REGISTER_COMPONENT(DetailMonitorR3Controller);
