#include "rooms/placeholder/PlaceholderWarpRoomController.h"

ENGINE_REGISTER_COMPONENT(PlaceholderWarpRoomController);
