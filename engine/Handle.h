#pragma once
// Generational handles: the only way to keep a reference to a node (or to a
// component on it) beyond the current call. A handle reads as gone the moment
// its node is destroyed, and its slot is never confused with a later node.
#include <cstdint>
#include <string>

namespace engine {

class Node;

struct NodeId {
    uint32_t index = 0;  // 0 is never a live slot
    uint32_t generation = 0;
    bool operator==(const NodeId&) const = default;
};

class NodeHandle {
public:
    NodeHandle() = default;
    explicit NodeHandle(NodeId id) : id_(id) {}

    Node* get() const;  // nullptr once the node is destroyed
    bool alive() const { return get() != nullptr; }
    explicit operator bool() const { return alive(); }
    // Checked access: using a destroyed node is a content error, never a crash.
    Node* operator->() const { return Checked(); }
    Node& operator*() const { return *Checked(); }
    NodeId id() const { return id_; }
    bool operator==(const NodeHandle& o) const { return id_ == o.id_; }

private:
    Node* Checked() const;
    NodeId id_;
};

// A component kept across frames. Components live exactly as long as their
// node, so the node's handle decides whether the pointer is still good.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* component);  // defined in Component.h
    T* get() const { return node_.alive() ? ptr_ : nullptr; }
    bool alive() const { return get() != nullptr; }
    explicit operator bool() const { return alive(); }
    T* operator->() const;
    NodeHandle node() const { return node_; }

private:
    NodeHandle node_;
    T* ptr_ = nullptr;
};

}  // namespace engine
