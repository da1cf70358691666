#include "rooms/room6/DetailPlanetController.h"

ENGINE_REGISTER_COMPONENT(DetailPlanetController);
