// The corridor's control panel: the monitor with the code lock, the Saturn
// stand above a hatch (its dials as they were left), and stone plate 11 in
// the hatch once the dials are right. A solved stand no longer opens.
#include "engine/Registry.h"
#include "rooms/RoomController.h"
#include "rooms/room8/SaturnDials.h"

class DetailControlPanelR8Controller : public RoomController<DetailControlPanelR8Controller> {
    ENGINE_COMPONENT(DetailControlPanelR8Controller)
public:
    DetailControlPanelR8Controller() : RoomController(Detail()) {}

    // The plate lies behind the hatch until the dials open it.
    void GetItemStonePlate2() {
        if (!Flag("SaturnQuestClear")) return;
        TakeItem(Item::StonePlate2, "GetItemStonePlate2");
    }

protected:
    std::vector<Tap> Taps() override {
        return {
            CloseButton(),
            {"Monitor", Open("MonitorR8")},
            {"PanelTop", Unless("SaturnQuestClear", Open("SaturnQuest"))},
            {"StonePlate", [this] { GetItemStonePlate2(); }},
        };
    }
    std::vector<FlagRule> Rules() const override {
        return {
            {.flag = "UseItemSaturn", .show = {"Saturn3"}},
            {.flag = "SaturnQuestClear", .hide = {"Door"}},
            {.flag = "GetItemStonePlate2", .hide = {"StonePlate"}},
            {.flag = "MemoQuestClear", .hide = {"Monitor1"}, .show = {"Monitor2"}},
        };
    }
    std::vector<std::string> UsedNodes() const override { return room8::SaturnNames(); }
    void RestorePuzzle() override { room8::ShowSavedDials(*roomGO, "PanelSaturn"); }
};
ENGINE_REGISTER_COMPONENT(DetailControlPanelR8Controller);
