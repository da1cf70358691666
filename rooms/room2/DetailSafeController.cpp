#include "rooms/room2/DetailSafeController.h"

ENGINE_REGISTER_COMPONENT(DetailSafeController);

std::vector<DetailSafeController::Tap> DetailSafeController::Taps() {
    return {
        CloseButton(),
        {"Quest1", Open("BedQuest")},  // the puzzle replaces the shelf
        {"LaserGun", [this] { GetItemLaserGun(); }},
        {"Glass", Say("BedQuestClearBefore")},
    };
}

// Solved, the panel shows its green grid and no longer opens the puzzle.
std::vector<DetailSafeController::FlagRule> DetailSafeController::Rules() const {
    return {
        {.flag = "BedQuestClear", .hide = {"Glass", "Quest1"}, .show = {"Quest2"}},
        {.flag = "GetItemLaserGun", .hide = {"LaserGun"}},
    };
}

void DetailSafeController::GetItemLaserGun() {
    if (!Flag("BedQuestClear")) return;  // still behind the glass
    TakeItem(9, "GetItemLaserGun");
}
