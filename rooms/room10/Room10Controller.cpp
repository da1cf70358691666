#include "rooms/room10/Room10Controller.h"

#include "engine/Errors.h"
#include "engine/components/Animator.h"

ENGINE_REGISTER_COMPONENT(Room10Controller);

namespace {
constexpr int32_t kMeteorite = 18;
}

std::vector<Room10Controller::Tap> Room10Controller::Taps() {
    return {
        {"WarpArea", [this] { GoToRoom(7); }},
        {"Monitor", Open("LeverQuest")},
        {"Meteorite2", [this] { GetItemMeteorite(); }},
        {"Space", Say("OnClickSpace")},
        {"Meteorite1", Say("OnClickMeteorite")},
        {"WhiteCat", Say("OnClickWhiteCatR10")},
    };
}

std::vector<Room10Controller::FlagRule> Room10Controller::Rules() const {
    return {
        {.flag = "BlackLightQuestClear", .hide = {"Meteorite1"}, .show = {"Meteorite2"}},
        {.flag = "GetItemMeteorite", .hide = {"Meteorite2"}, .show = {"Meteorite3"}},
        {.flag = "FirstVisitR9", .hide = {"WhiteCat"}},  // the cat has gone down to the hangar
    };
}

// Once the levers are solved the rocket passes the window at every visit.
void Room10Controller::BeforeImages() {
    if (Flag("BlackLightQuestClear")) {
        auto* animator = GO("Rocket")->GetComponent<engine::Animator>();
        if (!animator) throw engine::ContentError("the rocket has no animation");
        animator->SetTrigger("Move");
    }
    SetFlag("FirstVisitR10");
}

void Room10Controller::GetItemMeteorite() { TakeItem(kMeteorite, "GetItemMeteorite"); }
