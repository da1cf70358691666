// Room 4, the power room: the control panel and its monitor, the main engine,
// three sub-engines that take the stone plates, and the mystery circle on the
// wall that locks the door to room 5 (and hides the lever socket behind it).
// A sub-engine with its plate in is done: the room no longer opens it.
#include "engine/Registry.h"
#include "rooms/RoomController.h"

class Room4Controller : public RoomController<Room4Controller> {
    ENGINE_COMPONENT(Room4Controller)
public:
    Room4Controller() : RoomController(Room()) {}

protected:
    std::vector<Tap> Taps() override {
        return {
            {"Door", Unless("MisteryCircleQuestClear", Say("MisteryCircleQuestClearBefore"), Go(5))},
            {"ControlPanel", Open("ControlPanelR4")},
            {"MainEngine", Open("MainEngine")},
            {"SubEngineLeft", Unless("UseItemStonePlate1", Open("SubEngineLeft"))},
            {"SubEngineRight", Unless("UseItemStonePlate2", Open("SubEngineRight"))},
            {"SubEngineCenter", Unless("UseItemStonePlate3", Open("SubEngineCenter"))},
            {"QuestPanelCollider", Open("MisteryCircleQuest")},
        };
    }

    std::vector<FlagRule> Rules() const override {
        return {
            // the reactor as its close-up leaves it: screws out, cover off on the lever, the lever taken
            {.flag = "UseItemDriverMinus", .hide = {"MainEngine1"}, .show = {"MainEngine2"}},
            {.flag = "OnClickMainEnginePlate", .hide = {"MainEngine1", "MainEngine2"}, .show = {"MainEngine3"}},
            {.flag = "GetItemLever", .hide = {"MainEngine1", "MainEngine2", "MainEngine3"}, .show = {"MainEngine4"}},
            {.flag = "UseItemAntenna", .hide = {"ControlPanel1"}, .show = {"ControlPanel2"}},
            {.flag = "UseItemStonePlate1", .hide = {"SubEngineLeft1"}, .show = {"SubEngineLeft2"}},
            {.flag = "UseItemStonePlate2", .hide = {"SubEngineRight1"}, .show = {"SubEngineRight2"}},
            // the doorway stands open: both leaves vanish
            {.flag = "MisteryCircleQuestClear", .scale = {{"DoorLeft", {0, 0, 1}}, {"DoorRight", {0, 0, 1}}}},
            // the circle reads UFO once solved, then loses its two screws
            {.flag = "MisteryCircleQuestClear", .hide = {"QuestPanel"}, .show = {"QuestPanelUFO"}},
            {.flag = "UseItemDriverPlus", .hide = {"QuestPanel", "QuestPanelUFO"}, .show = {"QuestPanelOpen"}},
            {.flag = "OnClickQuestPanel", .hide = {"QuestPanel", "QuestPanelUFO", "QuestPanelOpen"}, .show = {"LeverHole1"}},
            // the lever in its socket, up or down (it is pulled only once it is in)
            {.flag = "UseItemLever", .unless = "OnClickLever", .hide = {"LeverHole1", "LeverHole3"}, .show = {"LeverHole2"}},
            {.flag = "OnClickLever", .hide = {"LeverHole1", "LeverHole2"}, .show = {"LeverHole3"}},
            {.flag = "UseItemStonePlate3", .hide = {"SubEngineCenter1"}, .show = {"SubEngineCenter2"}},
        };
    }

    // From the room start after the solution on, the circle's OK button is gone.
    void BeforeImages() override {
        if (Flag("MisteryCircleQuestClear")) SetFlag("ButtonDelete");
    }
};
ENGINE_REGISTER_COMPONENT(Room4Controller);
