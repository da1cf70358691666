#include "rooms/room4/DetailControlPanelR4Controller.h"

ENGINE_REGISTER_COMPONENT(DetailControlPanelR4Controller);

namespace {
constexpr int32_t kAntenna = 2;
}

std::vector<DetailControlPanelR4Controller::Tap> DetailControlPanelR4Controller::Taps() {
    return {
        CloseButton(),
        {"Monitor1", Say("OnClickMonitorSandstorm")},
        {"Monitor2", Open("MonitorR4")},  // replaces the panel
        {"MonitorHole", [this] { UseItemAntenna(); }},
    };
}

std::vector<DetailControlPanelR4Controller::FlagRule> DetailControlPanelR4Controller::Rules() const {
    return {
        {.flag = "UseItemAntenna", .hide = {"MonitorHole"}, .show = {"MonitorAntenna"}},
        {.flag = "MonitorChange", .hide = {"Monitor1"}, .show = {"Monitor2"}},
    };
}

// Any other item in the socket: no word, no sound.
void DetailControlPanelR4Controller::UseItemAntenna() {
    if (ApplyItem({.item = kAntenna, .flag = "UseItemAntenna", .sound = "mono_in"})) MonitorChange();
}

// The noise fades into the picture lying under it, and is switched off for
// good once the fade is over.
void DetailControlPanelR4Controller::MonitorChange() {
    SetFlag("MonitorChange");
    SetActive("Monitor2", true);
    FadeTo("Monitor1", 0, 1);
    Invoke("ChangeImagesByFlag", 1.2);
}
