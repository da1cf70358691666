#include "frame/BlackOutController.h"

#include "engine/Errors.h"
#include "engine/Log.h"

ENGINE_REGISTER_COMPONENT(BlackOutController);

engine::NodeHandle BlackOutController::GO;
engine::Ref<engine::SpriteRenderer> BlackOutController::SR;
engine::Ref<BlackOutController> BlackOutController::blackOutController;
bool BlackOutController::isBlackOuting = false;

void BlackOutController::Awake() {
    GO = nodeHandle();
    SR = node().GetComponent<engine::SpriteRenderer>();
    blackOutController = this;
    if (!SR) throw engine::ContentError("the fade layer has no sprite");
    node().SetActive(false);
}

void BlackOutController::SetAlpha(float alpha) {
    if (auto* sr = SR.get()) sr->color = {0, 0, 0, alpha};
}

void BlackOutController::ToBlack(std::function<void()> finishAction) {
    if (!blackOutController) {
        // No fade layer (a content error): go straight on rather than hang.
        engine::Log("no fade layer; the screen changes without a fade");
        if (finishAction) finishAction();
        return;
    }
    SetAlpha(0);
    GO->SetActive(true);
    blackOutController->StartTask(blackOutController->FadeToBlack(std::move(finishAction)));
}

void BlackOutController::FromBlack() {
    if (!blackOutController) return;
    SetAlpha(1);
    GO->SetActive(true);
    blackOutController->StartTask(blackOutController->FadeFromBlack());
}

engine::Task BlackOutController::FadeToBlack(std::function<void()> finishAction) {
    isBlackOuting = true;
    for (float i = 1; i <= fadeFrameCount; ++i) {
        SetAlpha(i / fadeFrameCount);
        co_await engine::NextFrame();
    }
    if (finishAction) finishAction();
}

engine::Task BlackOutController::FadeFromBlack() {
    for (int i = 0; i < 3; ++i) co_await engine::NextFrame();
    for (int i = 1; i <= static_cast<int>(fadeFrameCount); ++i) {
        SetAlpha(1.0f - i / fadeFrameCount);
        co_await engine::NextFrame();
    }
    isBlackOuting = false;
    GO->SetActive(false);
}
