#include "rooms/room5/Room5Controller.h"

#include "engine/Node.h"
#include "rooms/Drift.h"

ENGINE_REGISTER_COMPONENT(Room5Controller);

std::vector<Room5Controller::Tap> Room5Controller::Taps() {
    return {
        {"Moai1",
         [this] {
             if (!Flag("OnClickLever")) ShowDetail("Moai");
         }},
        {"ToolBox1", Open("ToolBox")},
        {"StonePlatePanel", [this] { GetItemStonePlatePanel(); }},
        {"Mouse1", [this] { GetItemMemo(); }},
    };
}

// Room 4's lever is down exactly while "OnClickLever" is set; the template
// shows the room with gravity.
std::vector<Room5Controller::FlagRule> Room5Controller::Rules() const {
    return {
        {.flag = "OnClickLever", .hide = {"Gravity"}, .show = {"ZeroGravity"}},
        {.flag = "GetItemStonePlatePanel", .hide = {"StonePlatePanel", "Moai1"}, .show = {"Moai3"}},
        {.flag = "GetItemMemo", .hide = {"Mouse1"}, .show = {"Mouse2"}},
    };
}

// Without gravity everything that floats bobs gently, each at its own pace.
void Room5Controller::AfterStartUp() {
    if (!Flag("OnClickLever")) return;
    const auto& floating = GO("ZeroGravity")->children();
    for (size_t i = 0; i < floating.size(); ++i) {
        const float rise = 10.0f + 4.0f * static_cast<float>(i % 3);
        const float sway = (i % 2 ? 1.0f : -1.0f) * 4.0f;
        rooms::Drift(floating[i], {sway, rise, 0}, 1.4 + 0.3 * static_cast<double>(i % 4), 0.25 * static_cast<double>(i));
    }
}
