/*
 * Hands tasks and delayed calls to the current World under the component's own pointer, by which
 * they are cancelled together, and runs named operations from a map.
 */
#include "engine/Component.h"

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

void Component::Configure(const nlohmann::json&) {}

// A task given while inactive is dropped, not kept for the next enable.
void Component::StartTask(Task task) {
    if (!enabled()) return;  // an inactive component runs no tasks
    World::Current()->scheduler().Start(this, std::move(task));
}

void Component::StopAllTasks() { World::Current()->scheduler().CancelOwner(this); }

void Component::BindOp(const std::string& name, std::function<void()> op) { ops_[name] = std::move(op); }

bool Component::CallOp(const std::string& name) {
    auto it = ops_.find(name);
    if (it == ops_.end()) {
        Log(std::string(TypeName()) + " has no operation " + name);
        return false;
    }
    // Without the copy, BindOp on this name would destroy the function and its captures mid-call.
    auto op = it->second;  // the operation may rebind itself
    op();
    return true;
}

// Unlike StartTask, this does not check enabled().
void Component::Invoke(const std::string& name, double seconds) { World::Current()->Delay(this, name, seconds); }

void Component::CancelInvoke() { World::Current()->CancelDelays(this); }

}  // namespace engine
