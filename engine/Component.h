#pragma once
// The base of everything attached to a node: engine parts (sprites, texts,
// buttons) and the game's controllers. The World calls the lifecycle steps:
//   Awake      once, when the node and its whole template have been built
//   OnEnable   each time the node becomes active in the hierarchy
//   Update     every frame while active
//   OnDisable  each time it stops being active (also before destruction)
//   OnDestroy  once, when the node is destroyed
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/Handle.h"
#include "engine/Node.h"
#include "engine/Task.h"

namespace engine {

enum class PointerEvent { Click, Press, Release, Enter, Exit };

struct PointerData {
    Vec2 position;  // canvas units
};

class Component {
public:
    virtual ~Component() = default;
    Node& node() const { return *node_; }
    NodeHandle nodeHandle() const { return node_->handle(); }
    bool enabled() const { return node_ && node_->activeInHierarchy() && !node_->destroyed(); }

    // The name under which the component is registered for layouts.
    virtual const char* TypeName() const = 0;
    // Reads the component's fields from its layout entry.
    virtual void Configure(const nlohmann::json& fields);

    virtual void Awake() {}
    virtual void OnEnable() {}
    // The base does nothing, and says so: the world stops calling a component
    // whose Update is this one (an override need not call it).
    virtual void Update() { updates_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}

    // Pointer events: a component that handles a kind returns true here.
    virtual bool HandlesPointer(PointerEvent) const { return false; }
    virtual void OnPointer(PointerEvent, const PointerData&) {}
    // A key pressed (by its name: "Escape", "Left", "F11"). Keys go to the
    // active components front-most first; the first that returns true takes it.
    virtual bool OnKey(const std::string& /*key*/) { return false; }

    // Frame tasks owned by this component (see Task.h).
    void StartTask(Task task);
    void StopAllTasks();

    // Operations by name, for buttons, delayed calls and animation events.
    void BindOp(const std::string& name, std::function<void()> op);
    bool HasOp(const std::string& name) const { return ops_.count(name) > 0; }
    // Runs the named operation; false (and a log line) if there is none.
    bool CallOp(const std::string& name);
    // Runs the named operation once after `seconds` of game time; dropped if the
    // node is destroyed first.
    void Invoke(const std::string& name, double seconds);
    void CancelInvoke();

private:
    friend class Node;
    friend class World;
    Node* node_ = nullptr;
    bool updates_ = true;  // false once the base Update has run: nothing to call each frame
    std::map<std::string, std::function<void()>> ops_;
};

template <class T>
Ref<T>::Ref(T* component) : node_(component ? component->nodeHandle() : NodeHandle()), ptr_(component) {}

template <class T>
T* Ref<T>::operator->() const {
    node_.operator->();  // throws a content error when the node is gone
    return ptr_;
}

}  // namespace engine
