#include "frame/BlackOutController.h"

#include "engine/ContentArrival.h"
#include "engine/Errors.h"
#include "engine/Log.h"
#include "engine/World.h"

ENGINE_REGISTER_COMPONENT(BlackOutController);

engine::NodeHandle BlackOutController::GO;
engine::Ref<engine::SpriteRenderer> BlackOutController::SR;
engine::Ref<BlackOutController> BlackOutController::blackOutController;
bool BlackOutController::isBlackOuting = false;

namespace {
// Fades under way on the layer. Hiding the layer stops every task on it, so
// the fade-out that ends one transition leaves the hiding to any other
// transition still running; a fade counts itself for as long as its task lives.
int runningFades = 0;
int fadesBack = 0;  // FromBlack calls so far
struct RunningFade {
    RunningFade() { ++runningFades; }
    ~RunningFade() { --runningFades; }
    RunningFade(const RunningFade&) = delete;
    RunningFade& operator=(const RunningFade&) = delete;
};
}  // namespace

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

void BlackOutController::ToBlack(std::function<void()> finishAction, std::vector<std::string> needs) {
    if (!blackOutController) {
        // No fade layer (a content error): go straight on rather than hang.
        engine::Log("no fade layer; the screen changes without a fade");
        if (finishAction) finishAction();
        return;
    }
    SetAlpha(0);
    GO->SetActive(true);
    blackOutController->StartTask(blackOutController->FadeToBlack(std::move(finishAction), std::move(needs)));
}

void BlackOutController::FromBlack() {
    ++fadesBack;
    if (!blackOutController) return;
    SetAlpha(1);
    GO->SetActive(true);
    blackOutController->StartTask(blackOutController->FadeFromBlack());
}

engine::Task BlackOutController::FadeToBlack(std::function<void()> finishAction, std::vector<std::string> needs) {
    const RunningFade running;
    isBlackOuting = true;
    for (float i = 1; i <= fadeFrameCount; ++i) {
        SetAlpha(i / fadeFrameCount);
        co_await engine::NextFrame();
    }
    if (!engine::ContentArrival::Arrived(needs)) {
        {
            const engine::ContentArrival::Waiting waiting;
            engine::Log("waiting in the black for content still downloading: " + needs.front());
            int frames = 0;
            while (!engine::ContentArrival::Arrived(needs)) {
                ++frames;
                co_await engine::NextFrame();
            }
            engine::Log("the content arrived after " + std::to_string(frames) + " frames in the black");
        }
        // One frame more in the black: the loading line goes (its controller
        // looks before the tasks run) before the new view is built, so the
        // line is never seen over it.
        co_await engine::NextFrame();
    }
    if (!finishAction) co_return;
    // A finish action that fails before it fades back would leave the screen
    // black and every tap blocked: the game fades back on its own then.
    const int fadesBackBefore = fadesBack;
    if (!engine::World::Guard("fade finish action", finishAction) && fadesBack == fadesBackBefore) FromBlack();
}

engine::Task BlackOutController::FadeFromBlack() {
    const RunningFade running;
    for (int i = 0; i < 3; ++i) co_await engine::NextFrame();
    for (int i = 1; i <= static_cast<int>(fadeFrameCount); ++i) {
        SetAlpha(1.0f - i / fadeFrameCount);
        co_await engine::NextFrame();
    }
    if (runningFades > 1) co_return;  // another transition ends the black-out
    isBlackOuting = false;
    GO->SetActive(false);
}
