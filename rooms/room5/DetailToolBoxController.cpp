#include "rooms/room5/DetailToolBoxController.h"

ENGINE_REGISTER_COMPONENT(DetailToolBoxController);
