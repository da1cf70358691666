// A room still being built that shows no arrows: it is left through the warp
// area that its layout names.
#include "engine/Registry.h"
#include "rooms/placeholder/PlaceholderRoom.h"

class PlaceholderWarpRoomController : public PlaceholderRoom<PlaceholderWarpRoomController> {
    ENGINE_COMPONENT(PlaceholderWarpRoomController)
public:
    PlaceholderWarpRoomController() : PlaceholderRoom(Room("N")) {}
};
ENGINE_REGISTER_COMPONENT(PlaceholderWarpRoomController);
