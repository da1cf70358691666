#include "rooms/room8/DetailControlPanelR8Controller.h"

ENGINE_REGISTER_COMPONENT(DetailControlPanelR8Controller);

std::vector<DetailControlPanelR8Controller::Tap> DetailControlPanelR8Controller::Taps() {
    return {
        CloseButton(),
        {"Monitor", Open("MonitorR8")},
        {"PanelTop",
         [this] {
             if (!Flag("SaturnQuestClear")) ShowDetail("SaturnQuest");  // a solved stand stays shut
         }},
        {"StonePlate", [this] { GetItemStonePlate2(); }},
    };
}

std::vector<DetailControlPanelR8Controller::FlagRule> DetailControlPanelR8Controller::Rules() const {
    return {
        {.flag = "SaturnQuestClear", .hide = {"Door"}},
        {.flag = "GetItemStonePlate2", .hide = {"StonePlate"}},
        {.flag = "MemoQuestClear", .hide = {"Monitor1"}, .show = {"Monitor2"}},
    };
}

// The plate lies behind the hatch until the dials open it.
void DetailControlPanelR8Controller::GetItemStonePlate2() {
    if (!Flag("SaturnQuestClear")) return;
    TakeItem(11, "GetItemStonePlate2");
}
