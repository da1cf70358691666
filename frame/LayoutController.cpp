/*
 * Starts a screen's controller one frame after its node is enabled, gives it lookup and switching
 * of nodes by path, and swaps scenes behind a black-out.
 */
#include "frame/LayoutController.h"

#include "engine/Errors.h"
#include "engine/World.h"
#include "frame/BlackOutController.h"

void LayoutController::OnEnable() { StartTask(OneFrameWaiter()); }

engine::Task LayoutController::OneFrameWaiter() {
    co_await engine::NextFrame();
    // Runs as a task of its own, so this waiter does not wait for a long start-up to end.
    StartTask(OnActiveLayout());
    co_await engine::NextFrame();
}

engine::Task LayoutController::OnActiveLayout() { co_await engine::NextFrame(); }

engine::Node* LayoutController::Find(const std::string& target) const { return node().FindChild(target); }

void LayoutController::Show(const std::string& target) {
    engine::Node* n = Find(target);
    if (!n) throw engine::ContentError(node().name() + " has no node " + target);
    n->SetActive(true);
}

void LayoutController::Hide(const std::string& target) {
    engine::Node* n = Find(target);
    if (!n) throw engine::ContentError(node().name() + " has no node " + target);
    n->SetActive(false);
}

void LayoutController::ChangeScene(const std::string& sceneName) {
    // The name is captured by value, so the callback does not depend on the caller's string
    // outliving this call.
    BlackOutController::ToBlack([sceneName] {
        engine::World::Guard("scene load", [&] { engine::World::Current()->LoadScene(sceneName); });
        BlackOutController::FromBlack();
    }, {"Scenes/" + sceneName});
}
