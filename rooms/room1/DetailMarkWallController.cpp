#include "rooms/room1/DetailMarkWallController.h"

#include "frame/UserData.h"

ENGINE_REGISTER_COMPONENT(DetailMarkWallController);

namespace {
constexpr int32_t kBlackLight = 17;
}

std::vector<DetailMarkWallController::Tap> DetailMarkWallController::Taps() {
    return {CloseButton(), {"Mark", [this] { UseItemBlackLight(); }}};
}

// The light stays in the bag and stays selected.
void DetailMarkWallController::UseItemBlackLight() {
    if (UserData::selectedItem != kBlackLight) return;
    SetActive("Mark", false);
    SetActive("Shine", true);
    PlaySE("discovery");
}
