#include "rooms/room3/DetailControlPanelR3Controller.h"

ENGINE_REGISTER_COMPONENT(DetailControlPanelR3Controller);

std::vector<DetailControlPanelR3Controller::Tap> DetailControlPanelR3Controller::Taps() {
    return {
        CloseButton(),
        {"Monitor", Open("MonitorR3")},  // replaces the panel; closing it returns to the hall
        {"Door", [this] { DoorOpen(); }},
        {"KeyPanel", [this] { GetItemKeyPanel(); }},
    };
}

std::vector<DetailControlPanelR3Controller::FlagRule> DetailControlPanelR3Controller::Rules() const {
    return {{.flag = "GetItemKeyPanel", .hide = {"KeyPanel"}}};
}

void DetailControlPanelR3Controller::DoorOpen() { MoveTo("Door", {12, 75, -6}, 0.5); }

void DetailControlPanelR3Controller::GetItemKeyPanel() { TakeItem(3, "GetItemKeyPanel"); }
