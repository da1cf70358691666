#include "rooms/room3/DetailMonitorR3Controller.h"

ENGINE_REGISTER_COMPONENT(DetailMonitorR3Controller);
