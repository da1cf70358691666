/*
 * Collects a layout's nodes by name and hands the result to a controller. Walk fills the current
 * registry; TakeAllGameObject then puts an empty one in its place while the caller keeps the
 * filled map through its shared pointer.
 */
#include "frame/ObjectController.h"

#include "engine/Errors.h"
#include "engine/Node.h"

NodeMapPtr ObjectController::ObjectGO = std::make_shared<NodeMap>();

void NodeMap::Set(const std::string& name, engine::Node* node) { nodes_[name] = node->handle(); }

engine::Node* NodeMap::TryGet(const std::string& name) const {
    auto it = nodes_.find(name);
    return it == nodes_.end() ? nullptr : it->second.get();
}

engine::Node* NodeMap::operator[](const std::string& name) const {
    auto it = nodes_.find(name);
    if (it == nodes_.end()) throw engine::ContentError("no node named " + name + " in this layout");
    // The name can outlive its node, so a found entry still needs this second check.
    engine::Node* n = it->second.get();
    if (!n) throw engine::ContentError("the node " + name + " has been destroyed");
    return n;
}

namespace {
void Walk(engine::Node* node, NodeMap& map) {
    for (engine::Node* child : node->children()) {
        map.Set(child->name(), child);
        Walk(child, map);
    }
}
}  // namespace

void ObjectController::GetAllGameObject(engine::Node* target) {
    if (target) Walk(target, *ObjectGO);
}

// A new map, not a cleared one: controllers may still hold the old one.
void ObjectController::HideDictionary() { ObjectGO = std::make_shared<NodeMap>(); }

NodeMapPtr ObjectController::TakeAllGameObject(engine::Node* target) {
    // Names left in the registry by an earlier GetAllGameObject end up in the taken map too.
    GetAllGameObject(target);
    NodeMapPtr taken = ObjectGO;
    HideDictionary();
    return taken;
}
