// The control panel of the power room: a monitor that shows only noise until
// the antenna is plugged into the socket beside it; then the noise fades into
// the picture lying under it, whose close-up is the katakana half of the
// hall's code. Any other item in the socket gets no word at all.
#include "engine/Registry.h"
#include "rooms/RoomController.h"

class DetailControlPanelR4Controller : public RoomController<DetailControlPanelR4Controller> {
    ENGINE_COMPONENT(DetailControlPanelR4Controller)
public:
    DetailControlPanelR4Controller() : RoomController(Detail()) {}

    void UseItemAntenna() {
        if (ApplyItem({.item = Item::Antenna, .flag = "UseItemAntenna", .sound = "mono_in"})) MonitorChange();
    }

    // The noise is switched off for good once it has faded.
    void MonitorChange() {
        SetFlag("MonitorChange");
        SetActive("Monitor2", true);
        FadeTo("Monitor1", 0, 1);
        Schedule({{1.2, [this] { ChangeImagesByFlag(); }}});
    }

protected:
    std::vector<Tap> Taps() override {
        return {
            CloseButton(),
            {"Monitor1", Say("OnClickMonitorSandstorm")},
            {"Monitor2", Open("MonitorR4")},  // replaces the panel
            {"MonitorHole", [this] { UseItemAntenna(); }},
        };
    }

    std::vector<FlagRule> Rules() const override {
        return {
            {.flag = "UseItemAntenna", .hide = {"MonitorHole"}, .show = {"MonitorAntenna"}},
            {.flag = "MonitorChange", .hide = {"Monitor1"}, .show = {"Monitor2"}},
        };
    }
};
ENGINE_REGISTER_COMPONENT(DetailControlPanelR4Controller);
