// A room still being built that is left by the down arrow.
#include "engine/Registry.h"
#include "rooms/placeholder/PlaceholderRoom.h"

class PlaceholderRoomController : public PlaceholderRoom<PlaceholderRoomController> {
    ENGINE_COMPONENT(PlaceholderRoomController)
public:
    PlaceholderRoomController() : PlaceholderRoom(Room("B")) {}
};
ENGINE_REGISTER_COMPONENT(PlaceholderRoomController);
