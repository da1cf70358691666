#include "rooms/room2/Room2Controller.h"

#include "services/Analytics.h"

ENGINE_REGISTER_COMPONENT(Room2Controller);

namespace {
constexpr int32_t kButton = 20;
}

engine::Task Room2Controller::OnActiveLayout() {
    Analytics::SendEvent("Room2");
    return RoomControllerBase::OnActiveLayout();
}

std::vector<Room2Controller::Tap> Room2Controller::Taps() {
    return {
        {"Capsule2Quest",
         [this] {
             if (!Flag("CapsuleQuestClear")) ShowDetail("CapsuleQuest");
         }},
        {"ItemMachine", Open("ItemMachine")},
        {"Safe", Open("Safe")},
        {"Iron", Open("Tray")},  // the iron lies on the wagon's tray
        {"Button", [this] { GetItemButton(); }},
        {"Boss", Say("OnClickBoss")},
        {"InAlien", Say("OnClickInAlien")},
        {"WhiteCat", Say("OnClickWhiteCatR2")},
    };
}

std::vector<Room2Controller::FlagRule> Room2Controller::Rules() const {
    return {
        {.flag = "GetItemIron", .hide = {"Iron"}},
        {.flag = "FirstVisitR7", .show = {"AlienFront", "AlienBack", "InAlien", "Button"}},
        {.flag = "GetItemButton", .hide = {"Button"}},
        // the meat bun lured the aliens away; the boss is in the capsule now
        {.flag = "UseItemHotMeatBun",
         .hide = {"AlienFront", "AlienBack", "InAlien", "Boss"},
         .show = {"Capsule2Boss1", "WhiteCat"}},
        {.flag = "UseItemLaserGun", .hide = {"WhiteCat"}},
        {.flag = "CapsuleQuestClear", .hide = {"Capsule2Before"}, .show = {"Capsule2After"}},
    };
}

void Room2Controller::GetItemButton() { TakeItem(kButton, "GetItemButton"); }
