/*
 * Registers the three sub-engine controllers, whose classes are defined in headers, from a single
 * translation unit.
 */
#include "rooms/room4/DetailSubEngineCenterController.h"
#include "rooms/room4/DetailSubEngineLeftController.h"
#include "rooms/room4/DetailSubEngineRightController.h"

ENGINE_REGISTER_COMPONENT(DetailSubEngineLeftController);
ENGINE_REGISTER_COMPONENT(DetailSubEngineRightController);
ENGINE_REGISTER_COMPONENT(DetailSubEngineCenterController);
