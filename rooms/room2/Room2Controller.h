#pragma once
// Room 2, the laboratory: the item machine, the shelf with the bed-grid safe,
// the wagon with the iron, the big capsule and the operating table. Its
// scenery follows the dining room: aliens crowd round the table after room
// 7's first visit, and are gone once the warm meat bun has been served there.
#include "engine/Registry.h"
#include "rooms/RoomController.h"

class Room2Controller : public RoomController<Room2Controller> {
    ENGINE_COMPONENT(Room2Controller)
public:
    Room2Controller() : RoomController(Room("B")) {}

    engine::Task OnActiveLayout() override;
    void GetItemButton();

protected:
    std::vector<Tap> Taps() override;
    std::vector<FlagRule> Rules() const override;
};
