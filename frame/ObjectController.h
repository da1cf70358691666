#pragma once
// The node registry: a process-wide map from node name to node, filled by
// walking a subtree. Controllers take the map into a field of their own and
// then start a fresh one with HideDictionary, so each keeps its own layout's
// names. Entries are handles: a destroyed node reads as gone, never as a
// dangling pointer.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/Handle.h"

namespace engine {
class Node;
}

class NodeMap {
public:
    void Set(const std::string& name, engine::Node* node);
    // The node of that name; a missing name or a destroyed node is a content
    // error of the layout (the calling step stops there).
    engine::Node* operator[](const std::string& name) const;
    engine::Node* Get(const std::string& name) const { return (*this)[name]; }
    // nullptr instead of an error.
    engine::Node* TryGet(const std::string& name) const;
    bool Contains(const std::string& name) const { return nodes_.count(name) > 0; }
    size_t size() const { return nodes_.size(); }

private:
    std::unordered_map<std::string, engine::NodeHandle> nodes_;
};
using NodeMapPtr = std::shared_ptr<NodeMap>;

class ObjectController {
public:
    static NodeMapPtr ObjectGO;
    // Stores every descendant of `target` (not `target` itself), in pre-order;
    // where two share a name, the later one wins.
    static void GetAllGameObject(engine::Node* target);
    static void HideDictionary();
    // How a controller takes its own layout's names: walk `target`, take the
    // map, and start a fresh registry so that the next walk never adds to it.
    static NodeMapPtr TakeAllGameObject(engine::Node* target);
};
