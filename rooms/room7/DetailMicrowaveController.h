#pragma once
// The dining room's microwave. It needs the button item; then its door opens,
// the cold meat bun goes in and comes out warm 4.2 s later. The view cannot
// be left while it warms.
//
// Warming, from the moment the bun is in: the door closes at 1 s, the oven
// glows from 2 s, the warm bun is ready at 4 s and the text comes at 4.2 s.
// "UseItemMeatBun" is saved at the start, so a game closed meanwhile finds
// the warm bun ready.
#include "engine/Registry.h"
#include "rooms/RoomController.h"

class DetailMicrowaveController : public RoomController<DetailMicrowaveController> {
    ENGINE_COMPONENT(DetailMicrowaveController)
public:
    DetailMicrowaveController() : RoomController(Detail()) {}

    void UseItemButton();
    void OnClickDoor();
    void UseItemMeatBun();
    void MeatBunAnimation();
    void GetItemHotMeatBun();

protected:
    std::vector<Tap> Taps() override;
    std::vector<FlagRule> Rules() const override;
};
