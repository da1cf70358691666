#pragma once
// A node of the scene tree: a name, an active flag, a local transform, ordered
// children and components. Nodes are owned by the World; keep a NodeHandle,
// never a Node*, beyond the current call.
#include <memory>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {

class Component;
class World;

class Node {
public:
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    NodeHandle handle() const { return NodeHandle(id_); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs the enable/disable steps of every component whose node changes state.
    void SetActive(bool active);

    Node* parent() const { return parent_; }
    const std::vector<Node*>& children() const { return children_; }
    size_t ChildIndex() const;
    // Moves the node under another parent (nullptr: a root of the scene),
    // keeping its local transform.
    void SetParent(Node* parent);
    // The node at "A/B/C" below this one, inactive nodes included.
    Node* FindChild(const std::string& path) const;
    bool IsDescendantOf(const Node* ancestor) const;

    // Local transform: position in canvas units (y up), scale, rotation about z
    // in degrees (x and y rotations are kept but not drawn).
    Vec3 localPosition;
    Vec3 localScale{1, 1, 1};
    Vec3 localRotation;
    Affine LocalMatrix() const { return Affine::From(localPosition, localScale, localRotation.z); }
    Affine WorldMatrix() const;

    // Draw layer: nodes are drawn in tree order, stably sorted by the layer of
    // their nearest ancestor-or-self that sets one (default 0).
    bool hasLayer = false;
    int layer = 0;
    int EffectiveLayer() const;

    bool persistent() const { return persistent_; }
    bool destroyed() const { return destroyed_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (auto* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    Component* GetComponentByType(const std::string& typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    void Attach(std::unique_ptr<Component> c);

    World* world_ = nullptr;
    NodeId id_;
    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool persistent_ = false;
    bool destroyed_ = false;
    bool awake_ = false;  // creation steps of its components have run
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
