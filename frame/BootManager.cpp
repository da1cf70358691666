/*
 * Polls the start-up flag once a frame, from a task started on the first enable.
 */
#include "frame/BootManager.h"

#include "engine/World.h"
#include "frame/Initializer.h"

ENGINE_REGISTER_COMPONENT(BootManager);

void BootManager::OnEnable() {
    if (ran_) return;
    ran_ = true;
    // A kept node outlives scene changes, so WaitInitialize has to destroy it itself.
    engine::World::Current()->KeepAcrossScenes(&node());
    StartTask(WaitInitialize());
}

engine::Task BootManager::WaitInitialize() {
    while (!Initializer::isInitialized) co_await engine::NextFrame();
    engine::World::Current()->LoadScene("TitleScene");
    engine::World::Current()->Destroy(&node());
}
