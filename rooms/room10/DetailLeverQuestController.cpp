// The lever console: five pulls on two levers, checked at the fifth; the
// black-light mark on room 1's wall gives the order. A wrong five starts a new
// entry; nothing of an entry is saved. Solved, the black light is used up and
// the rocket and the meteorite come (room 10). Between the levers lies the
// floor-door key under a glass cover that dissolves when tapped.
#include <array>
#include <cstdint>

#include "engine/Errors.h"
#include "engine/Registry.h"
#include "engine/components/Animator.h"
#include "rooms/RoomController.h"
#include "rooms/room10/LeverOrder.h"

class DetailLeverQuestController : public RoomController<DetailLeverQuestController> {
    ENGINE_COMPONENT(DetailLeverQuestController)
    static constexpr int32_t kPulls = 5;

public:
    DetailLeverQuestController() : RoomController(Detail()) {}

    std::array<int32_t, kPulls + 1> answer{};  // lever numbers in tap order, 1..5
    static constexpr std::array<int32_t, kPulls + 1> correctAnswer = kLeverOrder;
    int32_t pushCount = 0;  // taps of the current entry
    bool isEpual = true;

    void OnClickLever(int32_t leverNumber) {
        if (Flag("BlackLightQuestClear")) return;
        ++pushCount;
        PlaySE("pyoko");
        answer[static_cast<size_t>(pushCount)] = leverNumber;
        auto* pull = GO("Lever" + std::to_string(leverNumber))->GetComponent<engine::Animator>();
        if (!pull) throw engine::ContentError("the lever has no pull animation");
        pull->SetTrigger("Pull");
        if (pushCount == kPulls) AnswerCheck();
    }

    void AnswerCheck() {
        isEpual = answer == correctAnswer;
        if (!isEpual) {
            ShowTapText("QuestFailure");
            Reset();
            return;
        }
        ShowTapText("QuestClear");
        SetFlag("BlackLightQuestClear");
        LoseItemIfCarried(Item::BlackLight);
        ChangeImagesByFlag();
    }

    void Reset() {
        answer.fill(0);
        isEpual = true;
        pushCount = 0;
    }

    // The cover fades away and is gone at 2 s; the key below is taken by the
    // next tap. Another tap on the fading cover changes nothing.
    void KeyChangeAnimation() {
        if (Flag("KeyChangeAnimation")) return;
        SetFlag("KeyChangeAnimation");
        PlaySE("holy");
        FadeTo("Key1", 0, 1.5);
        Schedule({{2.0, [this] { ChangeImagesByFlag(); }}});
    }

protected:
    std::vector<Tap> Taps() override {
        return {
            CloseButton(),
            {"Key1", [this] { KeyChangeAnimation(); }},
            {"Key2", Take(Item::FloorDoorKey, "GetItemFloorDoorKey")},
            {"Lever1", [this] { OnClickLever(1); }, true},
            {"Lever2", [this] { OnClickLever(2); }, true},
        };
    }
    std::vector<FlagRule> Rules() const override {
        return {
            {.flag = "KeyChangeAnimation", .hide = {"Key1"}},
            {.flag = "GetItemFloorDoorKey", .hide = {"Key2"}},
        };
    }
    void RestorePuzzle() override { Reset(); }
};
ENGINE_REGISTER_COMPONENT(DetailLeverQuestController);
