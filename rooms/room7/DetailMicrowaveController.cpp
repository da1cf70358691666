#include "rooms/room7/DetailMicrowaveController.h"

#include "engine/Tween.h"
#include "engine/World.h"
#include "frame/UserData.h"
#include "play/GameManager.h"

ENGINE_REGISTER_COMPONENT(DetailMicrowaveController);

namespace {
constexpr int32_t kColdMeatBun = 7;
constexpr int32_t kHotMeatBun = 8;
constexpr int32_t kButton = 20;
}  // namespace

std::vector<DetailMicrowaveController::Tap> DetailMicrowaveController::Taps() {
    return {
        CloseButton(/*lockedByAnimation=*/true),
        {"Button1", [this] { UseItemButton(); }},
        {"DoorClose",
         [this] {
             if (!UserData::isAnimation) OnClickDoor();
         }},
        {"MeatBunCollider", [this] { UseItemMeatBun(); }},
        {"MeatBun3", [this] { GetItemHotMeatBun(); }},
    };
}

// The door is not among them: the view always opens with the door shut.
std::vector<DetailMicrowaveController::FlagRule> DetailMicrowaveController::Rules() const {
    return {
        {.flag = "UseItemButton", .hide = {"Button1"}, .show = {"Button2"}},
        {.flag = "UseItemMeatBun", .show = {"MeatBun3"}},
        {.flag = "GetItemHotMeatBun", .hide = {"MeatBun3"}},
    };
}

void DetailMicrowaveController::UseItemButton() {
    ApplyItem({.item = kButton, .flag = "UseItemButton", .beforeText = "UseItemButtonBefore", .sound = "mono_in"});
}

// Without its button the microwave does nothing at all.
void DetailMicrowaveController::OnClickDoor() {
    if (!Flag("UseItemButton")) return;
    SetActive("DoorClose", false);
    SetActive("DoorOpen", true);
    if (!Flag("UseItemMeatBun")) SetActive("MeatBunCollider", true);
}

void DetailMicrowaveController::UseItemMeatBun() {
    if (UserData::selectedItem != kColdMeatBun) return;
    gameManager->UseItem(false);
    SetFlag("UseItemMeatBun");
    PlaySE("mono_in");
    MeatBunAnimation();
}

void DetailMicrowaveController::MeatBunAnimation() {
    SetActive("MeatBun1", true);
    SetActive("MeatBunCollider", false);
    UserData::isAnimation = true;
    engine::World::Current()
        ->tweens()
        .NewSequence(&node())
        .InsertCallback(1,
                        [this] {
                            SetActive("DoorOpen", false);
                            SetActive("DoorClose", true);
                        })
        .InsertCallback(2,
                        [this] {
                            SetActive("MeatBun1", false);
                            SetActive("MeatBun2", true);
                        })
        .InsertCallback(4,
                        [this] {
                            SetActive("MeatBun2", false);
                            SetActive("MeatBun3", true);
                        })
        .InsertCallback(4.2,
                        [this] {
                            ShowTapText("UseItemMeatBun");
                            UserData::isAnimation = false;
                        })
        .Play();
}

void DetailMicrowaveController::GetItemHotMeatBun() { TakeItem(kHotMeatBun, "GetItemHotMeatBun"); }
