#include "rooms/room4/DetailMainEngineController.h"

#include "frame/UserData.h"
#include "play/GameManager.h"

ENGINE_REGISTER_COMPONENT(DetailMainEngineController);

namespace {
constexpr int32_t kScrewdriver = 14;
constexpr int32_t kLever = 15;
}  // namespace

std::vector<DetailMainEngineController::Tap> DetailMainEngineController::Taps() {
    return {
        CloseButton(),
        {"Lever1", [this] { UseItemDriverMinus(); }},
        {"Lever2", [this] { OnClickMainEnginePlate(); }},
        {"Lever3", [this] { GetItemLever(); }},
    };
}

std::vector<DetailMainEngineController::FlagRule> DetailMainEngineController::Rules() const {
    return {
        {.flag = "UseItemDriverMinus", .hide = {"Lever1"}, .show = {"Lever2"}},
        {.flag = "OnClickMainEnginePlate", .hide = {"Lever2"}, .show = {"Lever3"}},
        {.flag = "GetItemLever", .hide = {"Lever3"}, .show = {"Lever4"}},
    };
}

// The screws are slotted: only the minus blade ("DeriverMinus" set) fits.
void DetailMainEngineController::UseItemDriverMinus() {
    if (UserData::selectedItem != kScrewdriver) {
        ShowTapText("UseItemDriverBefore");
        return;
    }
    if (!Flag("DeriverMinus")) {
        ShowTapText("NotFitDriver");
        return;
    }
    ApplyItem({.item = kScrewdriver, .flag = "UseItemDriverMinus", .keepItem = true, .sound = "driver"});
}

void DetailMainEngineController::OnClickMainEnginePlate() {
    SetFlag("OnClickMainEnginePlate");
    ChangeImagesByFlag();
}

void DetailMainEngineController::GetItemLever() { TakeItem(kLever, "GetItemLever"); }
