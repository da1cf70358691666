/*
 * Runs a node's registered actions for a pointer event when no guard holds. Three guards are flags
 * that timed tasks raise and lower again; the fourth is read from BlackOutController. OnEnable
 * starts the first, and an event that passes starts the others.
 */
#include "frame/ClickEventBase.h"

#include "engine/Log.h"
#include "frame/BlackOutController.h"

void ClickEventBase::SetAction(int32_t uniqueId, std::function<void()> fn) {
    // Replacing in place keeps the order: after ids 1 and 2, setting 1 again still runs it first.
    for (auto& [id, existing] : action)
        if (id == uniqueId) {
            existing = std::move(fn);
            return;
        }
    action.emplace_back(uniqueId, std::move(fn));
}

void ClickEventBase::OnEnable() { StartTask(FirstClickWait()); }

void ClickEventBase::OnDisable() {
    // The engine stops the guard tasks with the node; the locks go with them.
    firstClickWait = antiChainClick = antiHighSpeedClick = false;
}

engine::Task ClickEventBase::FirstClickWait() {
    firstClickWait = true;
    co_await engine::Seconds(firstClickWaitWait);
    firstClickWait = false;
}

engine::Task ClickEventBase::AntiChainClick() {
    antiChainClick = true;
    co_await engine::Seconds(antiChainClickWait);
    antiChainClick = false;
}

engine::Task ClickEventBase::AntiHighSpeedClick() {
    antiHighSpeedClick = true;
    for (int i = 0; i < 3; ++i) co_await engine::NextFrame();
    antiHighSpeedClick = false;
}

void ClickEventBase::MainAction(const engine::PointerData&) {
    // A refused event is dropped, not queued, and starts no guard, so tapping on does not prolong
    // a lock.
    if (firstClickWait) return engine::Log("初期タップウェイト");
    if (antiChainClick) return engine::Log("連続タップ防止");
    if (antiHighSpeedClick) return engine::Log("高速タップ防止");
    if (BlackOutController::isBlackOuting) return engine::Log("ブラックアウト中のタップ防止");
    if (!enableChainClick) StartTask(AntiChainClick());
    StartTask(AntiHighSpeedClick());
    // Actions may register new actions while they run; this pass is not affected.
    const auto actions = action;
    // Calling an empty std::function would throw, so such entries are skipped.
    for (const auto& [id, fn] : actions)
        if (fn) fn();
}
