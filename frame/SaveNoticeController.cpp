/*
 * Turns the save store's state into the name of one child node and, when that name changes,
 * activates that child and deactivates the others.
 */
#include "frame/SaveNoticeController.h"

#include "engine/World.h"
#include "engine/store/KeyValueStore.h"

ENGINE_REGISTER_COMPONENT(SaveNoticeController);

namespace {
// Must list every name NoticeFor can return, or that child would never be switched.
const char* const kNotices[] = {"Failing", "ReadOnly", "NewerVersion", "HeldElsewhere", "SetAside"};
}  // namespace

std::string SaveNoticeController::NoticeFor(double secondsSinceStart) {
    using State = engine::KeyValueStore::SaveState;
    const engine::KeyValueStore& store = engine::SaveStore();
    switch (store.State()) {
        case State::Failing: return "Failing";
        case State::ReadOnly:
        case State::MemoryOnly: return "ReadOnly";
        case State::NewerVersion: return "NewerVersion";
        case State::HeldElsewhere: return "HeldElsewhere";
        case State::Saving: break;
    }
    // Reached only past the states that return above, so those outrank it. With a set-aside path,
    // 7.9 s gives "SetAside" and 8.0 s gives "".
    return !store.QuarantinedPath().empty() && secondsSinceStart < kSetAsideSeconds ? "SetAside" : "";
}

void SaveNoticeController::Update() {
    const std::string notice = NoticeFor(engine::World::Current()->clock().time());
    if (notice == shown_) return;
    shown_ = notice;
    for (const char* name : kNotices)
        if (engine::Node* child = node().FindChild(name)) child->SetActive(notice == name);
}
