// Room 5, the treasure room behind the power room. Room 4's lever switches
// its gravity: with it, the moai stands on the stone-plate blueprint; without
// it, the treasure, the moai and the blueprint float, and the blueprint can be
// taken. The mouse carries the memo; the tool box holds the screwdriver.
#include "engine/Node.h"
#include "engine/Registry.h"
#include "rooms/Drift.h"
#include "rooms/RoomController.h"

class Room5Controller : public RoomController<Room5Controller> {
    ENGINE_COMPONENT(Room5Controller)
public:
    Room5Controller() : RoomController(Room()) {}

    // Only the floating blueprint can be tapped (the template keeps it in the
    // weightless group), so neither pick-up asks about gravity.
    void GetItemStonePlatePanel() { TakeItem(Item::StonePlateBlueprint, "GetItemStonePlatePanel"); }
    void GetItemMemo() { TakeItem(Item::Memo, "GetItemMemo"); }

protected:
    std::vector<Tap> Taps() override {
        return {
            {"Moai1", Unless("OnClickLever", Open("Moai"))},
            {"ToolBox1", Open("ToolBox")},
            {"StonePlatePanel", [this] { GetItemStonePlatePanel(); }},
            {"Mouse1", [this] { GetItemMemo(); }},
        };
    }

    // Room 4's lever is down exactly while "OnClickLever" is set.
    std::vector<FlagRule> Rules() const override {
        return {
            {.unless = "OnClickLever", .hide = {"ZeroGravity"}, .show = {"Gravity"}},
            {.flag = "OnClickLever", .hide = {"Gravity"}, .show = {"ZeroGravity"}},
            {.flag = "GetItemStonePlatePanel", .hide = {"StonePlatePanel", "Moai1"}, .show = {"Moai3"}},
            {.flag = "GetItemMemo", .hide = {"Mouse1"}, .show = {"Mouse2"}},
            // the tool box as its close-up leaves it: lid open on the screwdriver, then empty
            {.flag = "ToolBoxDoorOpen", .hide = {"ToolBoxShut"}, .show = {"ToolBoxOpen"}},
            {.flag = "GetItemDriver", .hide = {"ToolBoxShut", "ToolBoxOpen"}, .show = {"ToolBoxEmpty"}},
        };
    }

    // Without gravity everything that floats bobs gently, each at its own pace.
    void AfterStartUp() override {
        if (!Flag("OnClickLever")) return;
        const auto& floating = GO("ZeroGravity")->children();
        for (size_t i = 0; i < floating.size(); ++i) {
            const float rise = 10.0f + 4.0f * static_cast<float>(i % 3);
            const float sway = (i % 2 ? 1.0f : -1.0f) * 4.0f;
            rooms::Drift(floating[i], {sway, rise, 0}, 1.4 + 0.3 * static_cast<double>(i % 4),
                         0.25 * static_cast<double>(i));
        }
    }
};
ENGINE_REGISTER_COMPONENT(Room5Controller);
