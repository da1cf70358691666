#include "rooms/room4/Room4Controller.h"

ENGINE_REGISTER_COMPONENT(Room4Controller);

std::vector<Room4Controller::Tap> Room4Controller::Taps() {
    // A sub-engine with its plate in is done: the room no longer opens it.
    auto openUnless = [this](std::string flag, std::string detail) {
        return [this, flag = std::move(flag), detail = std::move(detail)] {
            if (!Flag(flag)) ShowDetail(detail);
        };
    };
    return {
        {"Door",
         [this] {
             if (!Flag("MisteryCircleQuestClear")) ShowTapText("MisteryCircleQuestClearBefore");
             else GoToRoom(5);
         }},
        {"ControlPanel", Open("ControlPanelR4")},
        {"MainEngine", Open("MainEngine")},
        {"SubEngineLeft", openUnless("UseItemStonePlate1", "SubEngineLeft")},
        {"SubEngineRight", openUnless("UseItemStonePlate2", "SubEngineRight")},
        {"SubEngineCenter", openUnless("UseItemStonePlate3", "SubEngineCenter")},
        {"QuestPanelCollider", Open("MisteryCircleQuest")},
    };
}

std::vector<Room4Controller::FlagRule> Room4Controller::Rules() const {
    return {
        {.flag = "UseItemAntenna", .hide = {"ControlPanel1"}, .show = {"ControlPanel2"}},
        {.flag = "UseItemStonePlate1", .hide = {"SubEngineLeft1"}, .show = {"SubEngineLeft2"}},
        {.flag = "UseItemStonePlate2", .hide = {"SubEngineRight1"}, .show = {"SubEngineRight2"}},
        // the doorway stands open: both leaves vanish
        {.flag = "MisteryCircleQuestClear", .scale = {{"DoorLeft", {0, 0, 1}}, {"DoorRight", {0, 0, 1}}}},
        {.flag = "OnClickQuestPanel", .hide = {"QuestPanel"}, .show = {"LeverHole1"}},
        {.flag = "UseItemLever",
         .hide = {"LeverHole1"},
         .also =
             [this] {
                 const_cast<Room4Controller*>(this)->SetActive("LeverHole2", !Flag("OnClickLever"));
                 const_cast<Room4Controller*>(this)->SetActive("LeverHole3", Flag("OnClickLever"));
             }},
        {.flag = "UseItemStonePlate3", .hide = {"SubEngineCenter1"}, .show = {"SubEngineCenter2"}},
    };
}

// From the room start after the solution on, the circle's OK button is gone.
void Room4Controller::BeforeImages() {
    if (Flag("MisteryCircleQuestClear")) SetFlag("ButtonDelete");
}
