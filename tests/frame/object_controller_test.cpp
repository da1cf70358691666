// The node registry: what a walk stores, which node wins a shared name, and
// how controllers keep their own maps apart.
#include "frame/ObjectController.h"

#include "engine/Errors.h"
#include "FrameFixture.h"

namespace frametest {
namespace {

using ObjectControllerTest = FrameTest;

// The path from `root` down to `node` ("A/X"), or "?" when it is not below.
std::string PathBelow(const engine::Node* root, const engine::Node* node) {
    std::string path;
    for (const engine::Node* n = node; n && n != root; n = n->parent())
        path = path.empty() ? n->name() : n->name() + "/" + path;
    return node && node->IsDescendantOf(root) ? path : "?";
}

struct SharedNameCase {
    const char* layout;  // children of the walked root
    const char* winner;  // where the stored "X" sits
};

TEST_F(ObjectControllerTest, LaterNodeInPreOrderWinsASharedName) {
    const SharedNameCase cases[] = {
        {R"([{"name":"A","children":[{"name":"X"}]},{"name":"B","children":[{"name":"X"}]}])", "B/X"},
        // Deeper but earlier loses to a later, shallower node ...
        {R"([{"name":"A","children":[{"name":"B","children":[{"name":"X"}]}]},{"name":"X"}])", "X"},
        // ... and a node's own subtree is walked before its next sibling.
        {R"([{"name":"X"},{"name":"A","children":[{"name":"X"}]}])", "A/X"},
        // A node sharing its name with its own child is visited first.
        {R"([{"name":"X","children":[{"name":"X"}]}])", "X/X"},
        // Inactive nodes are stored like any other.
        {R"([{"name":"X"},{"name":"A","active":false,"children":[{"name":"X","active":false}]}])", "A/X"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        ObjectController::HideDictionary();
        engine::Node* root = Build(std::string(R"({"name":"Root","children":)") + c.layout + "}");
        ObjectController::GetAllGameObject(root);
        EXPECT_EQ(PathBelow(root, ObjectController::ObjectGO->TryGet("X")), c.winner);
        EXPECT_FALSE(ObjectController::ObjectGO->Contains("Root")) << "the walked node itself is not stored";
        world().Destroy(root);
    }
}

TEST_F(ObjectControllerTest, WalkStoresEveryDescendantOnce) {
    engine::Node* root = Build(R"({"name":"Room","children":[
        {"name":"A","children":[{"name":"A1"},{"name":"A2","children":[{"name":"A21"}]}]},
        {"name":"B"}]})");
    ObjectController::GetAllGameObject(root);
    EXPECT_EQ(ObjectController::ObjectGO->size(), 5u);
    for (const char* name : {"A", "A1", "A2", "A21", "B"}) EXPECT_TRUE(ObjectController::ObjectGO->Contains(name)) << name;
    EXPECT_EQ(ObjectController::ObjectGO->Get("A21"), root->FindChild("A/A2/A21"));
}

TEST_F(ObjectControllerTest, NodeWithoutChildrenStoresNothingAndKeepsEarlierEntries) {
    engine::Node* first = Build(R"({"name":"First","children":[{"name":"Kept"}]})");
    engine::Node* leaf = Build(R"({"name":"Leaf"})");

    ObjectController::GetAllGameObject(leaf);
    EXPECT_EQ(ObjectController::ObjectGO->size(), 0u);

    ObjectController::GetAllGameObject(first);
    ObjectController::GetAllGameObject(leaf);
    EXPECT_EQ(ObjectController::ObjectGO->size(), 1u);
    EXPECT_EQ(ObjectController::ObjectGO->TryGet("Kept"), first->FindChild("Kept"));
}

// Two layouts with a name in common, walked one after the other by two
// controllers; the first controller takes the map after its own walk.
TEST_F(ObjectControllerTest, TakenMapIsSharedUntilHideDictionary) {
    for (const bool clear : {true, false}) {
        SCOPED_TRACE(clear ? "with HideDictionary" : "without HideDictionary");
        ObjectController::HideDictionary();
        engine::Node* first = Build(R"({"name":"Room1","children":[{"name":"Door"},{"name":"Only1"}]})");
        engine::Node* second = Build(R"({"name":"Room2","children":[{"name":"Door"},{"name":"Only2"}]})");

        ObjectController::GetAllGameObject(first);
        const NodeMapPtr firstMap = ObjectController::ObjectGO;
        if (clear) ObjectController::HideDictionary();
        ObjectController::GetAllGameObject(second);

        EXPECT_EQ(firstMap->Contains("Only2"), !clear);
        EXPECT_EQ(firstMap->Get("Door"), clear ? first->FindChild("Door") : second->FindChild("Door"));
        EXPECT_EQ(ObjectController::ObjectGO->Get("Door"), second->FindChild("Door"));
        EXPECT_EQ(ObjectController::ObjectGO->Contains("Only1"), !clear);
        world().Destroy(first);
        world().Destroy(second);
    }
}

TEST_F(ObjectControllerTest, DestroyedOrMissingNodeIsAContentErrorNeverADanglingNode) {
    engine::Node* room = Build(R"({"name":"Room","children":[{"name":"Vase"},{"name":"Table"}]})");
    ObjectController::GetAllGameObject(room);
    const NodeMapPtr map = ObjectController::ObjectGO;
    world().Destroy(room->FindChild("Vase"));
    Steps(1);  // the node's memory is freed at the end of the frame

    EXPECT_TRUE(map->Contains("Vase")) << "a destroyed node stays in the map until overwritten";
    EXPECT_EQ(map->TryGet("Vase"), nullptr);
    EXPECT_THROW(map->Get("Vase"), engine::ContentError);
    EXPECT_THROW((*map)["Chair"], engine::ContentError);
    EXPECT_EQ(map->Get("Table"), room->FindChild("Table"));

    // Inside the game loop the failed lookup stops the calling step only.
    bool restOfStepRan = false;
    EXPECT_FALSE(engine::World::Guard("test step", [&] {
        map->Get("Vase");
        restOfStepRan = true;
    }));
    EXPECT_FALSE(restOfStepRan);
}

}  // namespace
}  // namespace frametest
