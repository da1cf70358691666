#include "rooms/room9/DetailHangarController.h"

#include "frame/LayoutController.h"
#include "frame/UserData.h"

ENGINE_REGISTER_COMPONENT(DetailHangarController);

namespace {
constexpr int32_t kBlackLight = 17;
}

std::vector<DetailHangarController::Tap> DetailHangarController::Taps() {
    return {
        CloseButton(),
        {"BlackLight", [this] { GetItemBlackLight(); }},
        {"EscapePod",
         [this] {
             if (Flag("CapsuleQuestClear")) GameClear();
             else ShowTapText("OnClickEscapePod");
         }},
        {"Infrared", Say("OnClickInfrared")},
    };
}

std::vector<DetailHangarController::FlagRule> DetailHangarController::Rules() const {
    return {
        {.flag = "GetItemBlackLight", .hide = {"BlackLight"}},
        {.flag = "UseItemStonePlate3", .hide = {"Infrared"}},
    };
}

// The bay first: the template shows none of the three.
void DetailHangarController::ChangeImagesByFlag() {
    switch (UserData::hangarNumber) {
        case 1: SetActive("Center", true); break;
        case 2: SetActive("Left", true); break;
        case 3: SetActive("Right", true); break;
        default: break;
    }
    RoomControllerBase::ChangeImagesByFlag();
}

void DetailHangarController::GetItemBlackLight() { TakeItem(kBlackLight, "GetItemBlackLight"); }

void DetailHangarController::GameClear() {
    SetFlag("GameClear");
    LayoutController::ChangeScene("MangaScene");  // the story scene shows the ending now
}
