#pragma once
// The main engine: its cover plate is held by slotted screws and hides the
// lever. Screwed shut (Lever1), screws out (Lever2), cover off with the lever
// in its clips (Lever3), lever taken (Lever4); one step per tap.
#include "engine/Registry.h"
#include "rooms/RoomController.h"

class DetailMainEngineController : public RoomController<DetailMainEngineController> {
    ENGINE_COMPONENT(DetailMainEngineController)
public:
    DetailMainEngineController() : RoomController(Detail()) {}

    void UseItemDriverMinus();
    void OnClickMainEnginePlate();
    void GetItemLever();

protected:
    std::vector<Tap> Taps() override;
    std::vector<FlagRule> Rules() const override;
};
