/*
 * Drives coroutine tasks held in a map keyed by rising ids. Start runs a task's first step at
 * once, and RunFrame resumes it when its wait is over; both go through Resume, which destroys the
 * task or has Arm set its next wait. Destroying a handle also removes its map entry, through the
 * promise's destructor, so no Entry reference or iterator to it may be used afterwards.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/store/KeyValueStore.h"

namespace engine {

Task::promise_type::~promise_type() {
    if (scheduler) scheduler->Forget(id);
}

Task& Task::operator=(Task&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Task::~Task() {
    if (handle_) handle_.destroy();
}

// Ends because each destroy erases its own entry through Forget.
Scheduler::~Scheduler() {
    while (!tasks_.empty()) tasks_.begin()->second.handle.destroy();
}

void Scheduler::Start(Component* owner, Task task) {
    Task::Handle h = task.Release();
    if (!h) return;
    const uint64_t id = nextId_++;
    h.promise().scheduler = this;
    h.promise().id = id;
    tasks_[id] = Entry{h, owner, clock_.frame(), 0, 0, false, clock_.frame()};
    Resume(id);
}

void Scheduler::Arm(Entry& e) {
    const Wait& w = e.handle.promise().wait;
    if (w.kind == WaitKind::Seconds) {
        e.dueFrame = 0;
        // Subtracting the lateness keeps chained waits from drifting: a task due at 1.00 but
        // resumed at 1.02 that then waits 0.5 is due at 1.50, not 1.52.
        e.dueTime = clock_.time() + w.seconds - clock_.lateness();
    } else {
        // At least one frame ahead, so dueFrame is never 0 here; Due reads 0 as a wait by time.
        e.dueFrame = clock_.frame() + static_cast<uint64_t>(std::max(1, w.frames));
        e.dueTime = 0;
    }
}

bool Scheduler::Due(const Entry& e) const {
    if (e.dueFrame) return clock_.frame() >= e.dueFrame;
    return clock_.time() + 1e-9 >= e.dueTime;
}

void Scheduler::Resume(uint64_t id) {
    auto it = tasks_.find(id);
    if (it == tasks_.end()) return;
    Task::Handle h = it->second.handle;
    it->second.lastRunFrame = clock_.frame();
    // One step of a task is one transaction of the save, as every other call
    // into game code is (World::Guard).
    StoreAction action;
    running_.push_back(id);
    h.resume();
    running_.pop_back();

    // The promise may be read only if the entry is still there, since the entry goes when the
    // coroutine frame does.
    it = tasks_.find(id);  // the map may have changed while it ran
    if (it == tasks_.end()) return;
    Entry& e = it->second;
    if (h.promise().error) {
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& ex) {
            Log(std::string("frame task stopped by an error: ") + ex.what());
        } catch (...) {
            Log("frame task stopped by an unknown error");
        }
        h.destroy();
        return;
    }
    if (h.done() || e.cancelled) {
        h.destroy();
        return;
    }
    Arm(e);
}

void Scheduler::CancelOwner(const Component* owner) {
    std::vector<uint64_t> ids;
    for (auto& [id, e] : tasks_)
        if (e.owner == owner) ids.push_back(id);
    // Ids are collected first because destroying a task erases from the map being walked.
    for (uint64_t id : ids) {
        auto it = tasks_.find(id);
        if (it == tasks_.end()) continue;
        // A coroutine may not be destroyed while it is executing, so it is only marked, and Resume
        // destroys it once control returns.
        if (std::find(running_.begin(), running_.end(), id) != running_.end()) {
            it->second.cancelled = true;
        } else {
            it->second.handle.destroy();
        }
    }
}

void Scheduler::RunFrame() {
    std::vector<uint64_t> ids;
    ids.reserve(tasks_.size());
    for (auto& [id, e] : tasks_) ids.push_back(id);
    for (uint64_t id : ids) {
        auto it = tasks_.find(id);
        if (it == tasks_.end()) continue;
        Entry& e = it->second;
        // The lastRunFrame test stops a task started earlier in this frame from taking a second
        // step in it, even after a wait of zero seconds.
        if (e.cancelled || e.lastRunFrame == clock_.frame() || !Due(e)) continue;
        const double late = e.dueFrame ? 0.0 : std::max(0.0, clock_.time() - e.dueTime);
        // Set around the resume because Arm reads it when the step ends.
        clock_.SetLateness(late);
        Resume(id);
        clock_.SetLateness(0);
    }
}

size_t Scheduler::CountOwnedBy(const Component* owner) const {
    return std::count_if(tasks_.begin(), tasks_.end(), [&](auto& kv) { return kv.second.owner == owner; });
}

}  // namespace engine
