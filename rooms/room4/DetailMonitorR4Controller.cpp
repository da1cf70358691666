#include "rooms/room4/DetailMonitorR4Controller.h"

ENGINE_REGISTER_COMPONENT(DetailMonitorR4Controller);
