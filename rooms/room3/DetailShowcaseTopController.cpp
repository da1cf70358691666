#include "rooms/room3/DetailShowcaseTopController.h"

ENGINE_REGISTER_COMPONENT(DetailShowcaseTopController);
