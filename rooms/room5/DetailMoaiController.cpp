#include "rooms/room5/DetailMoaiController.h"

ENGINE_REGISTER_COMPONENT(DetailMoaiController);
