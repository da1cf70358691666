#include "rooms/room6/DetailTelescopeController.h"

ENGINE_REGISTER_COMPONENT(DetailTelescopeController);
