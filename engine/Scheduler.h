#pragma once
// Runs frame tasks, in the order they were started.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/Task.h"

namespace engine {

class Clock;
class Component;

class Scheduler {
public:
    explicit Scheduler(Clock& clock) : clock_(clock) {}
    ~Scheduler();

    void Start(Component* owner, Task task);
    // Destroys every task of the owner. A task that is running right now (it
    // cancelled itself, e.g. by destroying its own node) is destroyed as soon
    // as it next suspends.
    void CancelOwner(const Component* owner);
    // The task pass of one frame: resumes every task whose wait is over.
    void RunFrame();
    size_t Count() const { return tasks_.size(); }
    size_t CountOwnedBy(const Component* owner) const;

private:
    friend struct Task::promise_type;
    struct Entry {
        Task::Handle handle;
        const Component* owner = nullptr;
        uint64_t startFrame = 0;
        uint64_t dueFrame = 0;
        double dueTime = 0;
        bool cancelled = false;
        uint64_t lastRunFrame = 0;
    };
    void Forget(uint64_t id) { tasks_.erase(id); }
    void Arm(Entry& e);
    bool Due(const Entry& e) const;
    void Resume(uint64_t id);

    Clock& clock_;
    uint64_t nextId_ = 1;
    std::vector<uint64_t> running_;  // tasks inside a resume, innermost last
    std::map<uint64_t, Entry> tasks_;
};

}  // namespace engine
