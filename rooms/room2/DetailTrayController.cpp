#include "rooms/room2/DetailTrayController.h"

ENGINE_REGISTER_COMPONENT(DetailTrayController);
