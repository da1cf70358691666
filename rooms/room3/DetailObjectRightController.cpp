#include "rooms/room3/DetailObjectRightController.h"

ENGINE_REGISTER_COMPONENT(DetailObjectRightController);
