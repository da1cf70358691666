#pragma once
// The scene tree and the game loop's order of work.
//
// One frame (Step):
//   1. the clock advances (fixed 1/60 s headless, real time in a window)
//   2. input: queued pointer events are dispatched to tap handlers
//   3. update: Update() of every component active at the start of the pass
//   4. tasks: frame tasks whose wait is over are resumed, in start order
//   5. tweens advance; their callbacks run
//   6. delayed calls that are due run, earliest first
//   7. destroyed nodes are freed
// Nodes created during a pass are first updated in the next frame; tasks
// started during a pass run their first part at once and are resumed from the
// next frame on. A destroyed node is taken out of the tree at once, is never
// visited again, and every handle to it reads as gone; its memory lives until
// the end of the frame, so the code that destroyed it can finish its step.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Clock.h"
#include "engine/Errors.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"

namespace engine {

class Tweens;
class Input;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that handles resolve against (one per process; tests make
    // their own). The constructor makes a world current.
    static World* Current();
    void MakeCurrent();

    // --- tree
    Node* CreateNode(const std::string& name, Node* parent = nullptr);
    // Builds the template at a resource path ("Prefabs/Dialog") under
    // `parent` (nullptr: a root). Throws ContentError for a missing or broken
    // template; nothing of it is left in the tree then.
    Node* Instantiate(const std::string& templatePath, Node* parent = nullptr);
    // Builds a node tree from its layout description (used for templates and
    // scenes, and by tests).
    Node* Build(const nlohmann::json& layout, Node* parent, const std::string& source);
    void Destroy(Node* node);
    void DestroyChildren(Node* node);
    // Keeps a root node (and its subtree) across scene loads.
    void KeepAcrossScenes(Node* node);
    // Destroys every root that is not kept and builds "Scenes/<name>".
    void LoadScene(const std::string& name);
    // Destroys every node, kept ones too, and frees them (shutdown, tests).
    void Clear();
    const std::string& sceneName() const { return sceneName_; }

    const std::vector<Node*>& roots() const { return roots_; }
    // The first active node of that name, in tree order.
    Node* FindByName(const std::string& name) const;
    // Every active node in tree order (pre-order, children in order).
    std::vector<Node*> TreeOrder() const;
    // Every active node in draw order (the front-most last).
    std::vector<Node*> DrawOrder() const;
    size_t NodeCount() const { return liveNodes_; }

    // --- time and work
    void Step(double unscaledSeconds);
    Clock& clock() { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    Tweens& tweens() { return *tweens_; }
    Input& input() { return *input_; }
    // Runs `op` of `owner` after `seconds` of game time, unless its node is gone.
    void Delay(Component* owner, std::string op, double seconds);
    void CancelDelays(const Component* owner);
    size_t PendingDelays() const { return delays_.size(); }

    // The app went to the background (true) or came back (false).
    void BroadcastPause(bool paused);

    // Runs a call into game code; a content error or exception is logged and
    // the step ends there.
    static bool Guard(const char* where, const std::function<void()>& fn);

    // --- content a screen cannot work without
    // A scene, the layout of what a screen shows, its atlas indexes, its
    // font: when one is damaged the game cannot go on, and the program ends
    // after this frame with the line (the file and the field). The first
    // line stays; extras (a sound, a picture) never come here.
    void StopForBrokenContent(const std::string& line);
    const std::string& brokenContent() const { return brokenContent_; }
    // Runs `load`; a ContentError it throws stops the game as above (and is
    // thrown on, so the step ends there as with any content error).
    template <typename F>
    decltype(auto) Require(F&& load) {
        try {
            return load();
        } catch (const ContentError& e) {
            StopForBrokenContent(e.what());
            throw;
        }
    }

private:
    friend class Node;
    friend class NodeHandle;
    struct Slot {
        std::unique_ptr<Node> node;
        uint32_t generation = 1;
    };
    struct DelayedCall {
        NodeHandle node;
        Component* owner;
        std::string op;
        double due;
    };

    // The templates being built, outermost first, and how deep the builder is.
    struct BuildContext {
        std::vector<std::string> templates;
        int depth = 0;
    };
    static constexpr int kMaxLayoutDepth = 64;
    static constexpr int kMaxLayer = 1'000'000;
    void BuildScene(const std::string& name);
    Node* NewNode(const std::string& name, Node* parent);
    Node* BuildNode(const nlohmann::json& layout, Node* parent, const std::string& source,
                    std::vector<Node*>& built, BuildContext& context);
    // Reads fields of a node; a ContentError names the file and the node.
    template <typename F>
    static decltype(auto) NodeField(const std::string& source, const Node* n, F&& read) {
        try {
            return read();
        } catch (const ContentError& e) {
            throw ContentError(source + ": node '" + (n ? n->name() : std::string("?")) + "': " + e.what());
        }
    }
    void Awaken(const std::vector<Node*>& built);
    void RefreshActive(Node* from);
    void Unlink(Node* node);
    void FreeGraveyard();
    void RunDelays();
    static void CollectSubtree(Node* node, std::vector<NodeHandle>& out);

    std::string brokenContent_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<std::unique_ptr<Node>> graveyard_;
    std::vector<Node*> roots_;
    size_t liveNodes_ = 0;
    std::string sceneName_;

    Clock clock_;
    Scheduler scheduler_;
    std::unique_ptr<Tweens> tweens_;
    std::unique_ptr<Input> input_;
    std::multimap<double, DelayedCall> delays_;
};

}  // namespace engine
