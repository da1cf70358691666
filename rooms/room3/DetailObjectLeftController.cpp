#include "rooms/room3/DetailObjectLeftController.h"

ENGINE_REGISTER_COMPONENT(DetailObjectLeftController);
