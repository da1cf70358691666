#include "engine/World.h"

#include <algorithm>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/Errors.h"
#include "engine/Fonts.h"
#include "engine/Input.h"
#include "engine/JsonFields.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "engine/components/Text.h"
#include "engine/store/KeyValueStore.h"

namespace engine {
namespace {
World* current = nullptr;

Vec3 ReadVec3(const nlohmann::json& j, const char* what, Vec3 fallback) {
    if (j.is_number()) {
        const float v = fields::AsFloat(j, what);
        return {v, v, fallback.z};
    }
    float v[3] = {fallback.x, fallback.y, fallback.z};
    fields::Floats(j, what, v, 2, 3);
    return {v[0], v[1], v[2]};
}

// The entries of an optional array field, by reference (the builder must not
// copy whole subtrees at every level).
const nlohmann::json& ArrayField(const nlohmann::json& j, const char* name) {
    static const nlohmann::json empty = nlohmann::json::array();
    const auto it = j.find(name);
    if (it == j.end()) return empty;
    if (!it->is_array()) throw ContentError(std::string("field '") + name + "' must be an array");
    return *it;
}

const nlohmann::json& TemplateRoot(const nlohmann::json& layout) {
    const auto it = layout.find("root");
    return it == layout.end() ? layout : *it;
}

}  // namespace

World::World() : scheduler_(clock_) {
    slots_.resize(1);  // index 0 is never used, so a default handle is always gone
    tweens_ = std::make_unique<Tweens>(*this);
    input_ = std::make_unique<Input>(*this);
    current = this;
}

void World::Clear() {
    for (Node* root : std::vector<Node*>(roots_)) Destroy(root);
    FreeGraveyard();
}

World::~World() {
    World* previous = current;
    current = this;  // handles used by components while tearing down resolve here
    Clear();
    tweens_.reset();
    input_.reset();
    current = previous == this ? nullptr : previous;
}

World* World::Current() { return current; }
void World::MakeCurrent() { current = this; }

// Every call into game code is one transaction of the save store: all the
// progress a tap handler, delayed call or tween callback writes reaches the
// file together when it returns, so a kill can never leave half an action
// saved. Calls made from inside it (a template built by the handler) join it.
// A call stopped by an error still commits what it wrote: the game goes on
// with those values in memory, and the save must hold what the game shows.
namespace {
// Why a layout gives nothing: "missing scene X" when its file is not there,
// else the file and the place in it.
std::string Unloadable(const char* kind, const std::string& name, const std::string& path) {
    const std::string why = Resources::JsonProblem(path);
    if (why.empty() || why == path + ".json is missing") return std::string("missing ") + kind + " " + name;
    return std::string(kind) + " " + name + ": " + why;
}
}  // namespace

bool World::Guard(const char* where, const std::function<void()>& fn) {
    StoreAction action;
    try {
        fn();
        return true;
    } catch (const ContentError& e) {
        Log(std::string("content error in ") + where + ": " + e.what());
    } catch (const std::exception& e) {
        Log(std::string("error in ") + where + ": " + e.what());
    }
    return false;
}

Node* World::NewNode(const std::string& name, Node* parent) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    // Generations are unique in the process, so a handle kept from an earlier
    // node (even of an earlier world, as in tests) never finds a later one.
    static uint32_t lastGeneration = 0;
    slot.generation = ++lastGeneration;
    slot.node.reset(new Node());
    Node* n = slot.node.get();
    n->world_ = this;
    n->id_ = {index, slot.generation};
    n->name_ = name;
    n->parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(n);
    ++liveNodes_;
    return n;
}

Node* World::CreateNode(const std::string& name, Node* parent) {
    Node* n = NewNode(name, parent);
    n->awake_ = true;
    n->activeInHierarchy_ = !parent || parent->activeInHierarchy_;
    return n;
}

Node* World::Instantiate(const std::string& templatePath, Node* parent) {
    const nlohmann::json* layout = Resources::LoadJson(templatePath);
    if (!layout) throw ContentError(Unloadable("template", templatePath, templatePath));
    return Build(TemplateRoot(*layout), parent, templatePath);
}

Node* World::Build(const nlohmann::json& layout, Node* parent, const std::string& source) {
    std::vector<Node*> built;
    Node* root = nullptr;
    try {
        BuildContext context{{source}, 0};
        root = BuildNode(layout, parent, source, built, context);
    } catch (...) {
        // Take the half-built tree out again: none of it has run any step yet.
        if (!built.empty()) {
            Unlink(built.front());
            for (Node* n : built) {
                n->destroyed_ = true;
                Slot& slot = slots_[n->id_.index];
                ++slot.generation;
                graveyard_.push_back(std::move(slot.node));
                --liveNodes_;
            }
        }
        try {
            throw;
        } catch (const nlohmann::json::exception& e) {
            throw ContentError(source + ": broken layout: " + e.what());  // a field of the wrong type
        }
    }
    Awaken(built);
    return root;
}

Node* World::BuildNode(const nlohmann::json& j, Node* parent, const std::string& source, std::vector<Node*>& built,
                       BuildContext& context) {
    if (!j.is_object()) throw ContentError(source + ": a node must be an object");
    // Deep enough for any real layout; a deeper one is a mistake, and would
    // otherwise run the builder out of stack.
    if (context.depth >= kMaxLayoutDepth)
        throw ContentError(source + ": nodes nested deeper than " + std::to_string(kMaxLayoutDepth) + " levels");
    struct Deeper {
        BuildContext& c;
        explicit Deeper(BuildContext& c) : c(c) { ++c.depth; }
        ~Deeper() { --c.depth; }
    } deeper(context);

    Node* n = nullptr;
    if (const auto it = j.find("template"); it != j.end()) {
        // A nested template: built in place and then adjusted by this entry.
        if (!it->is_string()) throw ContentError(source + ": field 'template' must be a resource path");
        const std::string path = it->get<std::string>();
        if (std::find(context.templates.begin(), context.templates.end(), path) != context.templates.end()) {
            std::string chain;
            for (const auto& t : context.templates) chain += t + " -> ";
            throw ContentError(source + ": template " + path + " includes itself (" + chain + path + ")");
        }
        const nlohmann::json* inner = Resources::LoadJson(path);
        if (!inner) throw ContentError(source + ": missing template " + path);
        context.templates.push_back(path);
        n = BuildNode(TemplateRoot(*inner), parent, path, built, context);
        context.templates.pop_back();
        if (j.contains("name")) n->name_ = NodeField(source, n, [&] { return fields::String(j, "name", n->name_); });
    } else {
        n = NewNode(NodeField(source, nullptr, [&] { return fields::String(j, "name", "Node"); }), parent);
        built.push_back(n);
    }
    NodeField(source, n, [&] {
        n->activeSelf_ = fields::Bool(j, "active", n->activeSelf_);
        if (const auto it = j.find("pos"); it != j.end()) n->localPosition = ReadVec3(*it, "pos", n->localPosition);
        if (const auto it = j.find("scale"); it != j.end()) n->localScale = ReadVec3(*it, "scale", n->localScale);
        n->localRotation.z = fields::Float(j, "rot", n->localRotation.z);
        if (j.contains("layer")) {
            n->hasLayer = true;
            n->layer = fields::Int(j, "layer", 0, -kMaxLayer, kMaxLayer);
        }
        return 0;
    });
    for (const auto& cj : NodeField(source, n, [&]() -> const nlohmann::json& { return ArrayField(j, "components"); })) {
        const std::string type = NodeField(source, n, [&] {
            if (!cj.is_object()) throw ContentError("a component must be an object");
            return fields::String(cj, "type", "");
        });
        Component* c = ComponentRegistry::Create(type, *n);
        if (!c) throw ContentError(source + ": node '" + n->name_ + "': unknown component type '" + type + "'");
        try {
            c->Configure(cj);
        } catch (const nlohmann::json::exception& e) {
            throw ContentError(source + ": node '" + n->name_ + "': bad " + type + " fields: " + e.what());
        } catch (const ContentError& e) {
            throw ContentError(source + ": node '" + n->name_ + "': " + type + ": " + e.what());
        }
    }
    for (const auto& child : NodeField(source, n, [&]() -> const nlohmann::json& { return ArrayField(j, "children"); }))
        BuildNode(child, n, source, built, context);
    return n;
}

void World::Awaken(const std::vector<Node*>& built) {
    std::vector<NodeHandle> handles;
    for (Node* n : built) handles.push_back(n->handle());
    // Creation steps of the whole tree first, so that enabling code finds
    // every node and component of its template in place.
    for (auto& h : handles) {
        Node* n = h.get();
        if (!n) continue;
        n->awake_ = true;
        // Components added by these Awake calls are woken as they are attached.
        const size_t count = n->components_.size();
        for (size_t i = 0; i < count && h.alive(); ++i) {
            Component* c = n->components_[i].get();
            Guard("Awake", [&] { c->Awake(); });
        }
    }
    // Then enabling, from the top of each built tree down.
    std::unordered_set<const Node*> inBuild(built.begin(), built.end());
    for (auto& h : handles) {
        Node* n = h.get();
        if (n && (!n->parent_ || !inBuild.count(n->parent_))) RefreshActive(n);
    }
}

void World::CollectSubtree(Node* node, std::vector<NodeHandle>& out) {
    out.push_back(node->handle());
    for (Node* c : node->children_) CollectSubtree(c, out);
}

void World::RefreshActive(Node* from) {
    std::vector<NodeHandle> subtree;
    CollectSubtree(from, subtree);
    for (auto& h : subtree) {
        Node* n = h.get();
        if (!n) continue;
        const bool now = n->activeSelf_ && (!n->parent_ || n->parent_->activeInHierarchy_);
        if (now == n->activeInHierarchy_) continue;
        n->activeInHierarchy_ = now;
        if (!n->awake_) continue;
        // Components added by these calls are enabled as they are attached.
        const size_t count = n->components_.size();
        for (size_t i = 0; i < count; ++i) {
            Component* c = n->components_[i].get();
            if (now) {
                if (n->activeInHierarchy_) Guard("OnEnable", [&] { c->OnEnable(); });
            } else {
                scheduler_.CancelOwner(c);
                Guard("OnDisable", [&] { c->OnDisable(); });
            }
            if (!h.alive()) break;
        }
    }
}

void World::Unlink(Node* node) {
    auto& siblings = node->parent_ ? node->parent_->children_ : roots_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), node), siblings.end());
}

void World::Destroy(Node* node) {
    if (!node || node->destroyed_) return;
    std::vector<NodeHandle> subtree;
    CollectSubtree(node, subtree);
    // Everything below reads as destroyed before any callback runs, so that
    // no callback finds a half-dead node through a handle.
    std::vector<Node*> nodes;
    for (auto& h : subtree) {
        Node* n = h.get();
        n->destroyed_ = true;
        nodes.push_back(n);
    }
    Unlink(node);
    for (Node* n : nodes) {
        const bool wasActive = n->activeInHierarchy_ && n->awake_;
        n->activeInHierarchy_ = false;
        // By index: a callback may add a component, and the vector may move.
        const size_t count = n->components_.size();
        for (size_t i = 0; i < count; ++i) {
            Component* c = n->components_[i].get();
            scheduler_.CancelOwner(c);
            if (wasActive) Guard("OnDisable", [&] { c->OnDisable(); });
            if (n->awake_) Guard("OnDestroy", [&] { c->OnDestroy(); });
        }
    }
    for (Node* n : nodes) {
        Slot& slot = slots_[n->id_.index];
        ++slot.generation;
        graveyard_.push_back(std::move(slot.node));
        --liveNodes_;
    }
}

void World::DestroyChildren(Node* node) {
    if (!node) return;
    for (Node* c : std::vector<Node*>(node->children_)) Destroy(c);
}

void World::FreeGraveyard() {
    while (!graveyard_.empty()) {
        auto dead = std::move(graveyard_);
        for (auto& n : dead) freeSlots_.push_back(n->id_.index);
        dead.clear();  // component destructors may destroy more; loop until quiet
    }
}

void World::KeepAcrossScenes(Node* node) {
    if (!node) return;
    while (node->parent_) node = node->parent_;  // only whole roots can be kept
    node->persistent_ = true;
}

void World::StopForBrokenContent(const std::string& line) {
    Log("damaged content: " + line);
    if (brokenContent_.empty()) brokenContent_ = line;
}

void World::LoadScene(const std::string& name) {
    // A scene is its screen's layout: one that cannot be built stops the game.
    Require([&] { BuildScene(name); });
    // Every text of the screen needs the font.
    std::vector<Node*> stack(roots_.begin(), roots_.end());
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (n->GetComponent<Text>()) {
            const std::string font = Fonts::Problem();
            if (!font.empty()) StopForBrokenContent(font);
            return;
        }
        stack.insert(stack.end(), n->children_.begin(), n->children_.end());
    }
}

void World::BuildScene(const std::string& name) {
    const std::string path = "Scenes/" + name;
    const nlohmann::json* scene = Resources::LoadJson(path);
    if (!scene) throw ContentError(Unloadable("scene", name, path));
    const Resources::AtlasesRequired pictures;  // the screen's own pictures
    for (Node* root : std::vector<Node*>(roots_))
        if (!root->persistent_) Destroy(root);
    sceneName_ = name;
    Log("scene " + name);
    std::vector<Node*> built;
    try {
        BuildContext context{{path}, 0};
        for (const auto& j : NodeField(path, nullptr, [&]() -> const nlohmann::json& { return ArrayField(*scene, "nodes"); }))
            BuildNode(j, nullptr, path, built, context);
    } catch (...) {
        for (Node* n : built)
            if (!n->parent_ && !n->destroyed_) Destroy(n);
        throw;
    }
    Awaken(built);
}

Node* World::FindByName(const std::string& name) const {
    std::vector<Node*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (!n->activeInHierarchy_) continue;
        if (n->name_ == name) return n;
        for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
}

std::vector<Node*> World::TreeOrder() const {
    std::vector<Node*> order;
    order.reserve(liveNodes_);
    std::vector<Node*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (!n->activeInHierarchy_) continue;
        order.push_back(n);
        for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it) stack.push_back(*it);
    }
    return order;
}

std::vector<Node*> World::DrawOrder() const {
    std::vector<Node*> order = TreeOrder();
    std::stable_sort(order.begin(), order.end(),
                     [](Node* a, Node* b) { return a->EffectiveLayer() < b->EffectiveLayer(); });
    return order;
}

void World::Delay(Component* owner, std::string op, double seconds) {
    const double due = clock_.time() + seconds - clock_.lateness();
    delays_.emplace(due, DelayedCall{owner->nodeHandle(), owner, std::move(op), due});
}

void World::CancelDelays(const Component* owner) {
    for (auto it = delays_.begin(); it != delays_.end();)
        it = it->second.owner == owner ? delays_.erase(it) : std::next(it);
}

void World::RunDelays() {
    // Only calls due now; calls scheduled while these run wait for a later frame.
    const double now = clock_.time() + 1e-9;
    std::vector<DelayedCall> due;
    while (!delays_.empty() && delays_.begin()->first <= now) {
        due.push_back(std::move(delays_.begin()->second));
        delays_.erase(delays_.begin());
    }
    for (auto& call : due) {
        if (!call.node.alive()) continue;  // its node went first: dropped
        clock_.SetLateness(std::max(0.0, clock_.time() - call.due));
        Guard(call.op.c_str(), [&] { call.owner->CallOp(call.op); });
        clock_.SetLateness(0);
    }
}

void World::BroadcastPause(bool paused) {
    std::vector<NodeHandle> all;
    for (Node* r : roots_) CollectSubtree(r, all);
    for (auto& h : all) {
        Node* n = h.get();
        if (!n || !n->activeInHierarchy_) continue;
        for (size_t i = 0; i < n->components_.size() && h.alive(); ++i) {
            Component* c = n->components_[i].get();
            Guard("OnApplicationPause", [&] { c->OnApplicationPause(paused); });
        }
    }
}

void World::Step(double unscaledSeconds) {
    MakeCurrent();
    clock_.BeginFrame(unscaledSeconds);
    input_->Dispatch();

    std::vector<std::pair<NodeHandle, Component*>> active;
    for (Node* n : TreeOrder())
        for (auto& c : n->components_)
            if (c->updates_) active.emplace_back(n->handle(), c.get());
    for (auto& entry : active) {
        // Not a structured binding: clang 14 cannot capture one in the lambda.
        Component* c = entry.second;
        Node* n = entry.first.get();
        if (!n || !n->activeInHierarchy_) continue;
        Guard("Update", [&] { c->Update(); });
    }

    scheduler_.RunFrame();
    tweens_->Advance(clock_.deltaTime());
    RunDelays();
    FreeGraveyard();
}

}  // namespace engine
