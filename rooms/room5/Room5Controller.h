#pragma once
// Room 5, the treasure room behind the power room. Room 4's lever switches
// its gravity: with it, the moai stands on the stone-plate blueprint; without
// it, the treasure, the moai and the blueprint float, and the blueprint can
// be taken. The mouse carries the memo; the tool box holds the screwdriver.
#include "engine/Registry.h"
#include "rooms/RoomController.h"

class Room5Controller : public RoomController<Room5Controller> {
    ENGINE_COMPONENT(Room5Controller)
public:
    Room5Controller() : RoomController(Room("B")) {}

    // Only the floating blueprint can be tapped (the template keeps it in
    // the weightless group), so neither pick-up asks about gravity.
    void GetItemStonePlatePanel() { TakeItem(16, "GetItemStonePlatePanel"); }
    void GetItemMemo() { TakeItem(21, "GetItemMemo"); }

protected:
    std::vector<Tap> Taps() override;
    std::vector<FlagRule> Rules() const override;
    void AfterStartUp() override;
};
