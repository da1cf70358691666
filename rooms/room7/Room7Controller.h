#pragma once
// Room 7, the dining room, the hub of the second floor. No arrows: the left
// door leads to the bedroom, the right door to the corridor, the right warp
// down to the entrance hall and the left warp, once powered, up to the
// cockpit. The microwave warms the meat bun; served on the centre table, it
// brings the alien, and after the alien the white cat.
#include "engine/Registry.h"
#include "rooms/RoomController.h"

class Room7Controller : public RoomController<Room7Controller> {
    ENGINE_COMPONENT(Room7Controller)
public:
    Room7Controller() : RoomController(Room("N")) {}

protected:
    std::vector<Tap> Taps() override;
    std::vector<FlagRule> Rules() const override;
    void BeforeImages() override { SetFlag("FirstVisitR7"); }
    void AfterStartUp() override;

private:
    std::function<void()> OpenTable(int32_t tableNumber);
};
