#include "rooms/room1/DetailPlasticBagController.h"

ENGINE_REGISTER_COMPONENT(DetailPlasticBagController);

std::vector<DetailPlasticBagController::Tap> DetailPlasticBagController::Taps() {
    return {
        CloseButton(),
        {"MeatBun", [this] { GetItemMeatBun(); }},
        {"Tissue", [this] { OnClickTissue(); }},
        {"Battery", [this] { GetItemBattery(); }},
    };
}

// The moved tissue is not saved: a reopened bag shows it in its place again.
std::vector<DetailPlasticBagController::FlagRule> DetailPlasticBagController::Rules() const {
    return {
        {.flag = "GetItemMeatBun", .hide = {"MeatBun"}},
        {.flag = "GetItemBattery", .hide = {"Battery"}},
    };
}

void DetailPlasticBagController::GetItemMeatBun() { TakeItem(7, "GetItemMeatBun"); }

void DetailPlasticBagController::OnClickTissue() {
    if (!Flag("GetItemMeatBun")) return;  // the meat bun still lies on it
    SetFlag("OnClickTissue");
    MoveTo("Tissue", {-115, 160, -8}, 0.5);
}

// A full bag is answered before the tissue is looked at.
void DetailPlasticBagController::GetItemBattery() {
    if (RefuseWhenBagFull()) return;
    if (!Flag("OnClickTissue")) return;
    TakeItem(1, "GetItemBattery");
}
