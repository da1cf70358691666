#include "rooms/room10/DetailLeverQuestController.h"

#include "engine/Errors.h"
#include "engine/components/Animator.h"
#include "play/GameManager.h"

ENGINE_REGISTER_COMPONENT(DetailLeverQuestController);

namespace {
constexpr int32_t kBlackLight = 17;
constexpr int32_t kFloorDoorKey = 12;
constexpr int32_t kPulls = 5;
}  // namespace

DetailLeverQuestController::DetailLeverQuestController() : RoomController(Detail()) {}

std::vector<DetailLeverQuestController::Tap> DetailLeverQuestController::Taps() {
    return {
        CloseButton(),
        {"Key1", [this] { KeyChangeAnimation(); }},
        {"Key2", [this] { GetItemFloorDoorKey(); }},
        {"Lever1", [this] { OnClickLever(1); }, true},
        {"Lever2", [this] { OnClickLever(2); }, true},
    };
}

std::vector<DetailLeverQuestController::FlagRule> DetailLeverQuestController::Rules() const {
    return {
        {.flag = "KeyChangeAnimation", .hide = {"Key1"}},
        {.flag = "GetItemFloorDoorKey", .hide = {"Key2"}},
    };
}

void DetailLeverQuestController::OnClickLever(int32_t leverNumber) {
    if (Flag("BlackLightQuestClear")) return;
    ++pushCount;
    PlaySE("pyoko");
    answer[static_cast<size_t>(pushCount)] = leverNumber;
    auto* pull = GO("Lever" + std::to_string(leverNumber))->GetComponent<engine::Animator>();
    if (!pull) throw engine::ContentError("the lever has no pull animation");
    pull->SetTrigger("Pull");
    if (pushCount == kPulls) AnswerCheck();
}

void DetailLeverQuestController::AnswerCheck() {
    isEpual = answer == correctAnswer;
    if (isEpual) {
        ShowTapText("QuestClear");
        SetFlag("BlackLightQuestClear");
        LoseItemIfCarried(kBlackLight);
        ChangeImagesByFlag();
    } else {
        ShowTapText("QuestFailure");
        Reset();
    }
}

void DetailLeverQuestController::Reset() {
    answer.fill(0);
    isEpual = true;
    pushCount = 0;
}

// The cover fades away and is gone at 2 s; the key below is taken by the
// next tap. A second tap on the fading cover changes nothing.
void DetailLeverQuestController::KeyChangeAnimation() {
    if (Flag("KeyChangeAnimation")) return;
    SetFlag("KeyChangeAnimation");
    PlaySE("holy");
    FadeTo("Key1", 0, 1.5);
    Invoke("ChangeImagesByFlag", 2.0);
}

void DetailLeverQuestController::GetItemFloorDoorKey() { TakeItem(kFloorDoorKey, "GetItemFloorDoorKey"); }
