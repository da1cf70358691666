#include "rooms/placeholder/PlaceholderRoomController.h"

ENGINE_REGISTER_COMPONENT(PlaceholderRoomController);
