#pragma once
// The round object on the right of the hall, with the antenna on top.
#include "engine/Registry.h"
#include "rooms/RoomController.h"

class DetailObjectRightController : public RoomController<DetailObjectRightController> {
    ENGINE_COMPONENT(DetailObjectRightController)
public:
    DetailObjectRightController() : RoomController(Detail()) {}

    void GetItemAntenna() { TakeItem(2, "GetItemAntenna"); }

protected:
    std::vector<Tap> Taps() override {
        return {CloseButton(), {"Antenna", [this] { GetItemAntenna(); }}, {"Base", Say("OnClickBase")}};
    }
    std::vector<FlagRule> Rules() const override { return {{.flag = "GetItemAntenna", .hide = {"Antenna"}}}; }
};
