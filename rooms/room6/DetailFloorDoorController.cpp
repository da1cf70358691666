#include "rooms/room6/DetailFloorDoorController.h"

ENGINE_REGISTER_COMPONENT(DetailFloorDoorController);
