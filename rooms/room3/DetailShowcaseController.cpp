#include "rooms/room3/DetailShowcaseController.h"

ENGINE_REGISTER_COMPONENT(DetailShowcaseController);

namespace {
constexpr int32_t kShowcaseKey = 5;
}

std::vector<DetailShowcaseController::Tap> DetailShowcaseController::Taps() {
    return {
        CloseButton(),
        {"CaseOpen", Open("ShowcaseTop")},
        {"CaseKey", [this] { UseItemShowcaseKey(); }},
    };
}

std::vector<DetailShowcaseController::FlagRule> DetailShowcaseController::Rules() const {
    return {
        {.flag = "UseItemShowcaseKey", .hide = {"CaseKey", "CaseClose"}, .show = {"CaseOpen"}},
        {.flag = "GetItemStonePlate", .hide = {"StonePlate"}},
    };
}

void DetailShowcaseController::UseItemShowcaseKey() {
    ApplyItem({.item = kShowcaseKey,
               .flag = "UseItemShowcaseKey",
               .beforeText = "UseItemShowcaseKeyBefore",
               .sound = "key_open"});
}
