/*
 * Resolves handles to live nodes and carries out the tree's operations: activation, reparenting,
 * lookup by path and the upward walks for transform and layer. Parents and children point at each
 * other with raw pointers, and the World keeps the list of roots, so changes to the active flag or
 * the parent end in World::RefreshActive. Attaching a component also runs its first steps once the
 * node is awake.
 */
#include "engine/Node.h"

#include "engine/Component.h"
#include "engine/Errors.h"
#include "engine/World.h"

namespace engine {

Node* NodeHandle::get() const {
    World* w = World::Current();
    // Index 0 means no node. The bounds test comes before the slot is read, and the generation
    // must match too, so an old handle does not resolve to a newer node in the same slot.
    if (!w || id_.index == 0 || id_.index >= w->slots_.size()) return nullptr;
    const auto& slot = w->slots_[id_.index];
    if (slot.generation != id_.generation || !slot.node) return nullptr;
    return slot.node.get();
}

Node* NodeHandle::Checked() const {
    Node* n = get();
    if (!n) throw ContentError("use of a destroyed node");
    return n;
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    world_->RefreshActive(this);
}

size_t Node::ChildIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : world_->roots_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i] == this) return i;
    return 0;
}

void Node::SetParent(Node* parent) {
    // IsDescendantOf counts the node itself, so this refuses both the node and anything below it
    // as parent; either would make a loop that the upward walks never leave.
    if (parent == parent_ || destroyed_ || (parent && parent->IsDescendantOf(this))) return;
    world_->Unlink(this);
    // The node joins at the end of its new list, as the last child or root.
    parent_ = parent;
    (parent ? parent->children_ : world_->roots_).push_back(this);
    world_->RefreshActive(this);
}

Node* Node::FindChild(const std::string& path) const {
    const Node* current = this;
    size_t start = 0;
    // One level per part, without backtracking: with two children named "A", "A/B" searches only
    // the first. `start` may equal the size, so "A/" ends by looking for a child with an empty
    // name.
    while (current && start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Node* next = nullptr;
        for (Node* c : current->children_)
            if (c->name_ == part) {
                next = c;
                break;
            }
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Node*>(current);
}

bool Node::IsDescendantOf(const Node* ancestor) const {
    for (const Node* n = this; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

Affine Node::WorldMatrix() const {
    Affine m = LocalMatrix();
    // The parent goes on the left, so the child's transform applies first. A child at x 10 under a
    // root at x 100 with scale 2 has its origin at 120.
    for (const Node* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
    return m;
}

int Node::EffectiveLayer() const {
    for (const Node* n = this; n; n = n->parent_)
        if (n->hasLayer) return n->layer;
    return 0;
}

Component* Node::GetComponentByType(const std::string& typeName) const {
    for (auto& c : components_)
        if (typeName == c->TypeName()) return c.get();
    return nullptr;
}

void Node::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // Set before Awake, so that the component can already reach its node there.
    raw->node_ = this;
    components_.push_back(std::move(c));
    if (!awake_) return;  // a template being built: its creation steps run when it is complete
    World::Guard("Awake", [&] { raw->Awake(); });
    // The flags are read after Awake, which may have deactivated or destroyed the node; OnEnable
    // is then skipped.
    if (activeInHierarchy_ && !destroyed_) World::Guard("OnEnable", [&] { raw->OnEnable(); });
}

}  // namespace engine
