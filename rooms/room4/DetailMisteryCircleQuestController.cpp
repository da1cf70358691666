#include "rooms/room4/DetailMisteryCircleQuestController.h"

#include "frame/UserData.h"
#include "play/GameManager.h"

ENGINE_REGISTER_COMPONENT(DetailMisteryCircleQuestController);

namespace {
constexpr int32_t kScrewdriver = 14;
constexpr int32_t kLever = 15;
}  // namespace

DetailMisteryCircleQuestController::DetailMisteryCircleQuestController()
    : RoomController(Detail(),
                     {.clearFlag = "MisteryCircleQuestClear",
                      .correctAnswer = {0, 8, 3, 6},  // U F O
                      .lastValue = 8,
                      .cellPrefix = "Panel",
                      .atlas = &GameManager::atlasSprite2,
                      .spriteName = [](int32_t, int32_t value) {
                          return "DetailMisteryCircleQuest_Panel" + std::to_string(value);
                      },
                      .load = &UserData::GetMisteryCircleQuestAnswer,
                      .save = &UserData::SetMisteryCircleQuestAnswer}) {}

std::vector<DetailMisteryCircleQuestController::Tap> DetailMisteryCircleQuestController::Taps() {
    return Join({CloseButton(),
                 {"ScrewBottom", [this] { UseItemDriverPlus(); }},
                 {"ScrewTop", [this] { UseItemDriverPlus(); }},
                 {"QuestBaseCollider", [this] { OnClickQuestPanel(); }},
                 {"LeverUp1", [this] { UseItemLever(); }},
                 {"LeverUp2", [this] { OnClickLever(); }},
                 {"LeverDown", [this] { OnClickLever(); }}},
                Cells([this](int32_t n) { OnClickPanel(n); }),
                {{"ButtonOK", [this] { OnClickButtonOK(); }}});
}

std::vector<DetailMisteryCircleQuestController::FlagRule> DetailMisteryCircleQuestController::Rules() const {
    return {
        {.flag = "ButtonDelete", .hide = {"ButtonOK"}},
        {.flag = "UseItemDriverPlus", .hide = {"ScrewBottom", "ScrewTop"}, .show = {"QuestBaseCollider"}},
        {.flag = "OnClickQuestPanel", .hide = {"Quest"}, .show = {"Lever"}},
        {.flag = "UseItemLever",
         .hide = {"LeverUp1"},
         .also =
             [this] {
                 auto* self = const_cast<DetailMisteryCircleQuestController*>(this);
                 self->SetActive("LeverUp2", !Flag("OnClickLever"));
                 self->SetActive("LeverDown", Flag("OnClickLever"));
             }},
    };
}

// The panel's screws are cross-head: only the plus blade ("DeriverMinus"
// clear) fits.
void DetailMisteryCircleQuestController::UseItemDriverPlus() {
    if (UserData::selectedItem != kScrewdriver) {
        ShowTapText("UseItemDriverBefore");
        return;
    }
    if (Flag("DeriverMinus")) {
        ShowTapText("NotFitDriver");
        return;
    }
    ApplyItem({.item = kScrewdriver, .flag = "UseItemDriverPlus", .keepItem = true, .sound = "driver"});
}

void DetailMisteryCircleQuestController::OnClickQuestPanel() {
    SetFlag("OnClickQuestPanel");
    ChangeImagesByFlag();
}

// The screwdriver has done its work and leaves the bag with the lever.
void DetailMisteryCircleQuestController::UseItemLever() {
    if (UserData::selectedItem != kLever) return;
    gameManager->UseItem(false);
    gameManager->LostItem(kScrewdriver);
    SetFlag("UseItemLever");
    PlaySE("mono_in");
    ChangeImagesByFlag();
}

// Down switches gravity off in room 5; every pull flips it.
void DetailMisteryCircleQuestController::OnClickLever() {
    UserData::SetFlag("OnClickLever", !Flag("OnClickLever"));
    ShowTapText("OnClickLever");
    ChangeImagesByFlag();
}

void DetailMisteryCircleQuestController::OnClickButtonOK() {
    if (Cleared()) gameManager->HideDetail();
    else AnswerCheck();
}
