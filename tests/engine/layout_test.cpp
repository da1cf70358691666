// Building node trees from layouts, and the enable/disable steps that follow
// changes of active-in-hierarchy.
#include "engine/Errors.h"
#include "tests/engine/EngineFixture.h"

namespace enginetest {
// The layouts in this file ask for the probe by the string "LifecycleProbe", and Build refuses a
// type string it does not know, so the class has to be registered before any of them is built.
ENGINE_REGISTER_COMPONENT(LifecycleProbe);

// Adds a probe to its node in its creation or its enabling step, as
// controllers add the handlers they need.
class AddsProbe : public engine::Component {
    // The probe comes in while the node's own components are being woken or enabled, which is the
    // moment when a component list changes under the code that walks it.
    ENGINE_COMPONENT(AddsProbe)
public:
    // A layout entry without the field gets false and takes the Awake path. Configure has to run
    // before Awake, because Awake already reads the flag to decide whether to add the probe.
    void Configure(const nlohmann::json& fields) override { inEnable = fields.value("inEnable", false); }
    void Awake() override {
        if (!inEnable) node().AddComponent<LifecycleProbe>();
    }
    void OnEnable() override {
        // OnEnable can run again whenever the node is switched back on, so the lookup keeps a
        // second enabling from adding a second probe. Awake needs no such check, as a component is
        // woken once.
        if (inEnable && !node().GetComponent<LifecycleProbe>()) node().AddComponent<LifecycleProbe>();
    }
    bool inEnable = false;
};
ENGINE_REGISTER_COMPONENT(AddsProbe);
}  // namespace enginetest

namespace {

using namespace engine;
using enginetest::EngineTest;
using enginetest::Events;
using enginetest::LifecycleProbe;
using enginetest::TempContent;
using nlohmann::json;

using LayoutTest = EngineTest;

// Returns a plain value that callers may extend before building, for example with "active" or
// "children". The probe logs under the node's name, so tests give their nodes different names to
// tell the log entries apart.
json ProbedNode(const std::string& name) {
    json node = json::object();
    node["name"] = name;
    // The explicit array and object calls fix the shape. nlohmann reads a bare brace list of
    // string-first pairs as an object, so nested braces alone could turn the list into something
    // else.
    node["components"] = json::array({json::object({{"type", "LifecycleProbe"}})});
    return node;
}

// One layout covers the short forms and the defaults together: a position of two numbers, a scale
// given as a single number and as a pair, an inactive child, and an entry with no fields.
TEST_F(LayoutTest, BuildReadsNamesActiveFlagsTransformsLayersAndChildOrder) {
    Node* parent = Create("Parent");
    const json layout = json::parse(R"({
        "name": "Root", "pos": [10, 20], "scale": 2, "rot": 30, "layer": 3,
        "children": [
            {"name": "A", "active": false, "pos": [1, 2, 3], "scale": [0.5, 0.25]},
            {"name": "B", "children": [{"name": "B1"}, {}]}
        ]})");

    // The last argument names where the layout came from. It plays no part in the tree, but the
    // broken layouts further down expect it in the error message.
    Node* root = world().Build(layout, parent, "test");

    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "Root");
    EXPECT_EQ(root->parent(), parent);
    // Two numbers set x and y and leave z at 0, while the three given for A below set z as well.
    EXPECT_EQ(root->localPosition, (Vec3{10, 20, 0}));
    // A single number scales x and y alike and leaves z at 1, so 2 becomes {2, 2, 1}. The pair
    // given for A also leaves z at 1.
    EXPECT_EQ(root->localScale, (Vec3{2, 2, 1}));
    EXPECT_EQ(root->localRotation.z, 30.0f);
    EXPECT_TRUE(root->hasLayer);
    EXPECT_EQ(root->layer, 3);
    // This has to stop the test on failure, since the lines below index into the list and would
    // read past a shorter one.
    ASSERT_EQ(root->children().size(), 2u);
    Node* a = root->children()[0];
    EXPECT_EQ(a->name(), "A");
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(a->activeInHierarchy());
    EXPECT_EQ(a->localPosition, (Vec3{1, 2, 3}));
    EXPECT_EQ(a->localScale, (Vec3{0.5f, 0.25f, 1}));
    EXPECT_EQ(root->children()[1]->name(), "B");
    ASSERT_NE(root->FindChild("B/B1"), nullptr);
    EXPECT_TRUE(root->FindChild("B/B1")->activeInHierarchy());
    // The empty entry {} is still a node, and without a name of its own it is called "Node".
    EXPECT_EQ(root->FindChild("B")->children()[1]->name(), "Node");
    // Six nodes are Parent, Root, A, B, B1 and the unnamed one, so nothing extra was made along
    // the way.
    EXPECT_EQ(world().NodeCount(), 6u);
}

TEST_F(LayoutTest, NestedTemplatesAreBuiltInPlaceAndAdjustedByTheEntry) {
    TempContent content;
    // Panel keeps its node under "root", whereas Bare is the node itself at the top level. Both
    // forms have to load.
    content.Write("Prefabs/Panel.json", R"({"root": {"name": "Panel", "pos": [5, 5],
        "components": [{"type": "LifecycleProbe"}], "children": [{"name": "Label"}]}})");
    content.Write("Prefabs/Bare.json", R"({"name": "Bare", "components": [{"type": "LifecycleProbe"}]})");
    UseContent(content);
    // The first entry replaces the template's name and position, the second only switches the
    // instance off, and the third changes nothing. Whatever an entry leaves out comes from the
    // template.
    const json layout = json::parse(R"({"name": "Screen", "children": [
        {"template": "Prefabs/Panel", "name": "Left", "pos": [-100, 0]},
        {"template": "Prefabs/Panel", "active": false},
        {"template": "Prefabs/Bare"}]})");

    Node* screen = world().Build(layout, nullptr, "test");

    Node* left = screen->FindChild("Left");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->localPosition, (Vec3{-100, 0, 0}));
    EXPECT_NE(left->FindChild("Label"), nullptr);
    EXPECT_NE(left->GetComponent<LifecycleProbe>(), nullptr);
    // The second entry gave no name, so it is found under the template's "Panel" and keeps the
    // template's position of 5, 5. The first one was renamed and cannot be found by mistake.
    Node* second = screen->FindChild("Panel");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->localPosition, (Vec3{5, 5, 0}));
    EXPECT_FALSE(second->activeSelf());
    EXPECT_NE(screen->FindChild("Bare"), nullptr);
    // "Awake Left" rather than "Awake Panel" shows that the entry's name is in place before the
    // components wake. The inactive Panel is woken with the others but has no Enable entry.
    EXPECT_EQ(LifecycleProbe::Log(), (Events{"Awake Left", "Awake Panel", "Awake Bare", "Enable Left", "Enable Bare"}));

    // Screen now has two children called Panel, so the checks use the returned pointer instead of
    // a search by name.
    Node* instance = world().Instantiate("Prefabs/Panel", screen);
    EXPECT_EQ(instance->parent(), screen);
    EXPECT_EQ(instance->name(), "Panel");
    EXPECT_NE(instance->FindChild("Label"), nullptr);
}

// A node "Box" with one component of that type and fields.
json Component(const char* type, const char* fields) {
    // The text must be a JSON object, because setting "type" by key throws on an array or a
    // number. For example, "HitArea" with {"size": [100]} yields a node whose one component is
    // {"size": [100], "type": "HitArea"}.
    json c = json::parse(fields);
    c["type"] = type;
    return json{{"name", "Box"}, {"components", json::array({c})}};
}

// Wraps from the inside out, so depth counts the levels above the leaf: Nested(2) is Level, Level,
// Leaf, and Nested(500) is a chain of 501 nodes.
json Nested(int depth) {
    json root = {{"name", "Leaf"}};
    // The move hands the tree built so far to the new level. Without it each round would copy the
    // whole chain again.
    for (int i = 0; i < depth; ++i) root = json{{"name", "Level"}, {"children", json::array({std::move(root)})}};
    return root;
}

struct BrokenCase {
    // Becomes the suffix of the test's name, so it must be unique in the suite and hold only
    // letters, digits or underscores.
    const char* name;
    json layout;
    std::vector<std::string> messageNames;  // what the error message must mention
};

// EngineTest is already the fixture base, so the parameter comes from the interface class rather
// than from TestWithParam, which would bring in a second testing::Test.
class BrokenLayoutTest : public EngineTest, public ::testing::WithParamInterface<BrokenCase> {};

// Builds the broken layout below an existing node, then compares the world with what it was
// before. Node count, children, roots and the probe log are checked separately, because a leftover
// could show in one and not in the others.
TEST_P(BrokenLayoutTest, IsAContentErrorAndLeavesNothingInTheTree) {
    TempContent content;
    // The valid probe stands before the unknown type, so the failure comes when part of the node's
    // component list has already been read. The probe must still leave no trace in the log.
    content.Write("Prefabs/GhostPanel.json",
                  R"({"root": {"name": "Inner", "components": [{"type": "LifecycleProbe"}, {"type": "Ghost"}]}})");
    // Mirror reaches itself directly, while Ping and Pong do so through each other. A check
    // against the immediate parent alone would miss the second kind, whose message has to spell
    // out the chain.
    content.Write("Prefabs/Mirror.json", R"({"root": {"name": "Mirror", "children": [{"template": "Prefabs/Mirror"}]}})");
    content.Write("Prefabs/Ping.json", R"({"root": {"name": "Ping", "children": [{"template": "Prefabs/Pong"}]}})");
    content.Write("Prefabs/Pong.json", R"({"root": {"name": "Pong", "children": [{"template": "Prefabs/Ping"}]}})");
    UseContent(content);
    Node* parent = Create("Parent");
    // Counted after Parent is made, so the value to return to is 1 and not 0.
    const size_t nodesBefore = world().NodeCount();

    // The message has to be read as well as the type, so the exception is caught by hand. A
    // different standard exception is reported with its text instead of ending the test with an
    // uncaught error.
    try {
        world().Build(GetParam().layout, parent, "test");
        ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
        for (const std::string& part : GetParam().messageNames)
            EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what() << " does not name " << part;
    } catch (const std::exception& e) {
        ADD_FAILURE() << "not a content error: " << e.what();
    }

    EXPECT_EQ(world().NodeCount(), nodesBefore);
    EXPECT_TRUE(parent->children().empty());
    EXPECT_EQ(world().roots().size(), 1u);
    // Stepping gives work that the failed build might have queued a chance to run before the log
    // is checked.
    Steps(2);
    // Calling front() on an empty log would be undefined, but gtest evaluates the streamed message
    // only when the check fails, and then the log has at least one entry.
    EXPECT_TRUE(LifecycleProbe::Log().empty()) << "a step ran on a half-built node: " << LifecycleProbe::Log().front();
    // The world is still sound: a good layout builds where the broken one failed.
    EXPECT_NE(world().Build(ProbedNode("Good"), parent, "test"), nullptr);
    EXPECT_EQ(parent->children().size(), 1u);
}

// The last braces of a case are substrings that must all occur in the message. "'Box'" includes
// the quotes, and "size[0]" asks for the index of the bad element. Among the numbers, 1e300
// exceeds the largest float of about 3.4e38, and 1e20 exceeds even a 64-bit integer. A layer of
// 2.5 is in range but must be refused instead of rounded.
INSTANTIATE_TEST_SUITE_P(
    Layouts, BrokenLayoutTest,
    ::testing::Values(
        BrokenCase{"UnknownTypeOnTheRoot",
                   json::parse(R"({"name": "Root", "components": [{"type": "NoSuchThing"}]})"),
                   {"Root", "NoSuchThing"}},
        BrokenCase{"UnknownTypeDeepDown",
                   json::parse(R"({"name": "Root", "components": [{"type": "LifecycleProbe"}],
                      "children": [{"name": "Fine", "components": [{"type": "LifecycleProbe"}]},
                                   {"name": "Broken", "children": [{"name": "Leaf",
                                       "components": [{"type": "LifecycleProbe"}, {"type": "Missing"}]}]}]})"),
                   {"Leaf", "Missing"}},
        BrokenCase{"UnknownTypeInANestedTemplate",
                   json::parse(R"({"name": "Root", "children": [{"template": "Prefabs/GhostPanel"}]})"),
                   {"Prefabs/GhostPanel", "Inner", "Ghost"}},
        BrokenCase{"MissingNestedTemplate",
                   json::parse(R"({"name": "Root", "children": [{"name": "A"}, {"template": "Prefabs/Nowhere"}]})"),
                   {"Prefabs/Nowhere"}},
        BrokenCase{
            "NodeThatIsNotAnObject", json::parse(R"({"name": "Root", "children": [{"name": "A"}, 42]})"), {"test"}},
        BrokenCase{"FieldOfTheWrongType",
                   json::parse(R"({"name": "Root", "children": [{"name": "A", "active": "yes"}]})"),
                   {"test", "'A'", "active"}},
        // Arrays shorter than their field: each once read past its end.
        BrokenCase{"ShortSpriteSize", Component("Image", R"({"size": [100]})"), {"test", "'Box'", "Image", "size"}},
        BrokenCase{"ShortHitAreaSize", Component("HitArea", R"({"size": [100]})"), {"'Box'", "HitArea", "size"}},
        BrokenCase{"ShortHitAreaRect", Component("HitArea", R"({"rect": [0, 0, 10]})"), {"HitArea", "rect"}},
        BrokenCase{"ShortCanvasReference", Component("CanvasScaler", R"({"reference": [750]})"),
                   {"CanvasScaler", "reference"}},
        BrokenCase{"ShortTextBox", Component("Text", R"({"box": [300]})"), {"Text", "box"}},
        BrokenCase{"ShortColour", Component("Image", R"({"color": [1, 0]})"), {"Image", "color"}},
        BrokenCase{"SizeOfTexts", Component("Image", R"({"size": ["wide", "tall"]})"), {"Image", "size[0]"}},
        // Numbers that do not fit their field.
        BrokenCase{"HugeLayer", json::parse(R"({"name": "Box", "layer": 1e20})"), {"'Box'", "layer"}},
        BrokenCase{"FractionalLayer", json::parse(R"({"name": "Box", "layer": 2.5})"), {"'Box'", "layer"}},
        BrokenCase{"HugePosition", json::parse(R"({"name": "Box", "pos": [1e300, 0]})"), {"'Box'", "pos[0]"}},
        BrokenCase{"HugeActionType", Component("ButtonAction", R"({"actionType": 1e20})"), {"ButtonAction", "actionType"}},
        BrokenCase{"HugeFontSize", Component("Text", R"({"fontSize": 1e30})"), {"Text", "fontSize"}},
        BrokenCase{"ChildrenNotAList", json::parse(R"({"name": "Box", "children": {"name": "A"}})"), {"'Box'", "children"}},
        // Templates that never end.
        BrokenCase{"TemplateThatIncludesItself", json::parse(R"({"name": "Root", "children": [{"template": "Prefabs/Mirror"}]})"),
                   {"Prefabs/Mirror", "includes itself"}},
        BrokenCase{"TemplatesThatIncludeEachOther", json::parse(R"({"name": "Root", "children": [{"template": "Prefabs/Ping"}]})"),
                   {"Prefabs/Ping -> Prefabs/Pong -> Prefabs/Ping"}},
        BrokenCase{"FiveHundredNestedNodes", Nested(500), {"test", "deeper than"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers two causes with one outcome: Nope has no file at all, and Garbled has one that does not
// parse. The caller gets the same kind of error for both and can find the path in it.
TEST_F(LayoutTest, InstantiatingAMissingTemplateIsAContentError) {
    TempContent content;
    content.Write("Prefabs/Garbled.json", "{ not json");
    UseContent(content);
    for (const char* path : {"Prefabs/Nope", "Prefabs/Garbled"}) {
        try {
            world().Instantiate(path);
            ADD_FAILURE() << path << " built";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
    // The test creates no node itself, so any count above zero would be a remnant of a failed
    // instantiation.
    EXPECT_EQ(world().NodeCount(), 0u);
}

// Resource paths come from layouts and scripts; none may reach outside the
// content directory, even where a file is waiting there.
TEST_F(LayoutTest, PathsOutsideTheContentAreRefused) {
    // The content directory is a subdirectory of this one, so Secret.json really exists one level
    // above it. A lookup that got out would succeed, which keeps a plain missing file from passing
    // as a refusal.
    TempContent outside;
    outside.Write("Secret.json", R"({"name": "Secret"})");
    outside.Write("content/Prefabs/Fine.json", R"({"name": "Fine"})");
    engine::Resources::SetContentDir(outside.dir() + "/content");
    // Shows that the directory is set up properly, so the failures below are due to the paths.
    EXPECT_NE(world().Instantiate("Prefabs/Fine"), nullptr);
    const std::string absolute = outside.dir() + "/Secret";
    // The three forms go up at once, go up after entering a folder, and name the file absolutely.
    // The middle one begins harmlessly and leaves the content only once its steps are added up:
    // one down, two up.
    for (const std::string& path : {std::string("../Secret"), std::string("Prefabs/../../Secret"), absolute}) {
        SCOPED_TRACE(path);
        // Without clearing, the refusal logged for the first path would satisfy the check for the
        // later ones.
        engine::ClearLogHistory();
        EXPECT_THROW(world().Instantiate(path), ContentError);
        EXPECT_THROW(world().LoadScene("../../" + path), ContentError);
        EXPECT_TRUE(Logged("refusing resource path outside the content"));
    }
    // A refused clip gives null, unlike nodes and scenes, where the same path throws.
    EXPECT_EQ(engine::Resources::LoadClip("../Secret"), nullptr);
}

// The expected logs are compared as whole sequences, so they fix the order as well as the set of
// steps.
TEST_F(LayoutTest, EveryNodeIsAwakeBeforeAnyIsEnabledAndEnablingGoesTopDown) {
    Node* inactiveParent = Create("Shelf");
    inactiveParent->SetActive(false);
    json layout = ProbedNode("Root");
    json a = ProbedNode("A"), off = ProbedNode("Off");
    // ProbedNode sets no "children", so the lookup creates a null value, which push_back then
    // turns into an array.
    a["children"].push_back(ProbedNode("A1"));
    off["active"] = false;
    // The braces copy a and off into the layout, so their changes have to be made before this
    // line.
    layout["children"] = json::array({a, off, ProbedNode("B")});

    world().Build(layout, nullptr, "test");
    // Both passes visit a parent before its children and siblings in layout order. Off is in the
    // first pass but missing from the second, which leaves five Awake entries and four Enable
    // entries.
    EXPECT_EQ(LifecycleProbe::Log(), (Events{"Awake Root", "Awake A", "Awake A1", "Awake Off", "Awake B", "Enable Root",
                                             "Enable A", "Enable A1", "Enable B"}));

    LifecycleProbe::Log().clear();
    world().Build(ProbedNode("Later"), inactiveParent, "test");
    // The new node is active itself but its parent is not, so it is woken and stays without
    // Enable.
    EXPECT_EQ(LifecycleProbe::Log(), Events{"Awake Later"});
    inactiveParent->SetActive(true);
    // Switching the parent on supplies the outstanding Enable and does not wake the node a second
    // time.
    EXPECT_EQ(LifecycleProbe::Log(), (Events{"Awake Later", "Enable Later"}));
}

// Three ways to the same result: added while waking, added while enabling, and added by a
// component that code put on a live node. No step is run, so all of it has to happen inside the
// calls themselves.
TEST_F(LayoutTest, AComponentAddedDuringAwakeOrOnEnableIsWokenAndEnabledOnce) {
    world().Build(json::parse(R"({"name": "Root", "children": [
        {"name": "InAwake", "components": [{"type": "AddsProbe"}]},
        {"name": "InEnable", "components": [{"type": "AddsProbe", "inEnable": true}]}]})"),
                  nullptr, "test");
    Create("Coded")->AddComponent<enginetest::AddsProbe>();

    // InEnable's probe does not exist yet during the waking pass, so its Awake comes after "Enable
    // InAwake". Each name has exactly one Awake and one Enable, though the probe joined a node
    // that was still being processed.
    EXPECT_EQ(LifecycleProbe::Log(), (Events{"Awake InAwake", "Enable InAwake", "Awake InEnable", "Enable InEnable",
                                             "Awake Coded", "Enable Coded"}));
}

struct ActiveCase {
    const char* name;
    // The state before the change, as each node's own flag. The child's flag says nothing about
    // the parent, so a child can be on and still be inactive in the hierarchy.
    bool parentActive, childActive;
    // Runs the one change under test. The last node is a separate inactive root, for cases that
    // move the child below it.
    std::function<void(World&, Node* parent, Node* child, Node* inactiveRoot)> change;
    // The complete log after the change, in order. An empty list means that nothing may run.
    Events expected;
};

class ActiveChangeTest : public EngineTest, public ::testing::WithParamInterface<ActiveCase> {};

TEST_P(ActiveChangeTest, EnableAndDisableFollowActiveInHierarchy) {
    const ActiveCase& tc = GetParam();
    // Away carries no probe, so it never appears in an expected log.
    Node* inactiveRoot = Create("Away");
    inactiveRoot->SetActive(false);
    Node* parent = Create("P");
    Node* child = Create("C", parent);
    parent->AddComponent<LifecycleProbe>();
    child->AddComponent<LifecycleProbe>();
    // Setting the starting state may itself log steps, which is why the log is cleared after these
    // calls and before the change.
    parent->SetActive(tc.parentActive);
    child->SetActive(tc.childActive);
    LifecycleProbe::Log().clear();

    tc.change(world(), parent, child, inactiveRoot);

    EXPECT_EQ(LifecycleProbe::Log(), tc.expected);
}

// A step follows only when active-in-hierarchy really changes, so switching a child under an
// inactive parent logs nothing. Parents come before children. On destruction a node that was
// enabled gets Disable first, and P is finished with both steps before C begins, giving "Disable
// P", "Destroy P", "Disable C", "Destroy C".
INSTANTIATE_TEST_SUITE_P(
    Combos, ActiveChangeTest,
    ::testing::Values(
        ActiveCase{"ParentOffWithChildOn",
                   true,
                   true,
                   [](World&, Node* p, Node*, Node*) { p->SetActive(false); },
                   {"Disable P", "Disable C"}},
        ActiveCase{"ParentOffWithChildOff",
                   true,
                   false,
                   [](World&, Node* p, Node*, Node*) { p->SetActive(false); },
                   {"Disable P"}},
        ActiveCase{"ParentOnWithChildOn",
                   false,
                   true,
                   [](World&, Node* p, Node*, Node*) { p->SetActive(true); },
                   {"Enable P", "Enable C"}},
        ActiveCase{"ParentOnWithChildOff",
                   false,
                   false,
                   [](World&, Node* p, Node*, Node*) { p->SetActive(true); },
                   {"Enable P"}},
        ActiveCase{
            "ChildOffUnderInactiveParent", false, true, [](World&, Node*, Node* c, Node*) { c->SetActive(false); }, {}},
        ActiveCase{
            "ChildOnUnderInactiveParent", false, false, [](World&, Node*, Node* c, Node*) { c->SetActive(true); }, {}},
        ActiveCase{"ChildOnUnderActiveParent",
                   true,
                   false,
                   [](World&, Node*, Node* c, Node*) { c->SetActive(true); },
                   {"Enable C"}},
        ActiveCase{"ChildOffUnderActiveParent",
                   true,
                   true,
                   [](World&, Node*, Node* c, Node*) { c->SetActive(false); },
                   {"Disable C"}},
        ActiveCase{"SameStateAgain",
                   true,
                   true,
                   [](World&, Node* p, Node* c, Node*) { p->SetActive(true), c->SetActive(true); },
                   {}},
        ActiveCase{"ChildMovedUnderInactiveNode",
                   true,
                   true,
                   [](World&, Node*, Node* c, Node* away) { c->SetParent(away); },
                   {"Disable C"}},
        ActiveCase{"ChildMovedToTheTop",
                   false,
                   true,
                   [](World&, Node*, Node* c, Node*) { c->SetParent(nullptr); },
                   {"Enable C"}},
        ActiveCase{"ActiveParentDestroyed",
                   true,
                   true,
                   [](World& w, Node* p, Node*, Node*) { w.Destroy(p); },
                   {"Disable P", "Destroy P", "Disable C", "Destroy C"}},
        ActiveCase{"InactiveChildDestroyedWithParent",
                   true,
                   false,
                   [](World& w, Node* p, Node*, Node*) { w.Destroy(p); },
                   {"Disable P", "Destroy P", "Destroy C"}},
        ActiveCase{"InactiveParentDestroyed",
                   false,
                   true,
                   [](World& w, Node* p, Node*, Node*) { w.Destroy(p); },
                   {"Destroy P", "Destroy C"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// An atlas index is content too: a broken entry is an error naming the atlas,
// the sprite and the field, every time the atlas is asked for.
TEST_F(LayoutTest, ABrokenAtlasIndexIsAContentErrorNamingTheField) {
    // The field text must occur in the message. Short names are given with their quotes, since a
    // bare x or w could turn up inside another word. The hole [4, 0, 5, 8] starts at 4 and is 5
    // wide, so it ends at 9 in a sprite 8 wide.
    const struct {
        const char* name;
        const char* sprites;
        const char* field;
    } cases[] = {
        {"ShortPivot", R"([{"name": "Cat", "x": 0, "y": 0, "w": 8, "h": 8, "pivot": [0.5]}])", "pivot"},
        {"HugeX", R"([{"name": "Cat", "x": 1e20, "y": 0, "w": 8, "h": 8}])", "'x'"},
        {"NegativeWidth", R"([{"name": "Cat", "x": 0, "y": 0, "w": -8, "h": 8}])", "'w'"},
        {"EntryNotAnObject", R"([42])", "object"},
        {"HoleOutsideTheSprite", R"([{"name": "Cat", "x": 0, "y": 0, "w": 8, "h": 8, "hole": [4, 0, 5, 8]}])", "hole"},
        {"HoleNotFourNumbers", R"([{"name": "Cat", "x": 0, "y": 0, "w": 8, "h": 8, "hole": [1, 1, 2]}])", "hole"},
        {"OpaqueNotABool", R"([{"name": "Cat", "x": 0, "y": 0, "w": 8, "h": 8, "opaque": 1}])", "opaque"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempContent content;
        // The file is named after the case, so finding c.name in the message proves that the atlas
        // is named. The sheet image is never written, so the index error must not depend on
        // loading it.
        content.Write(std::string("Images/") + c.name + ".json",
                      std::string(R"({"sheet": "sheet.png", "sprites": )") + c.sprites + "}");
        UseContent(content);
        // The second attempt catches a failed atlas that was kept by the first and then handed out
        // as if it had loaded.
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                engine::Resources::LoadAtlas(std::string("Images/") + c.name);
                ADD_FAILURE() << "loaded";
            } catch (const ContentError& e) {
                EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
                EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
            }
        }
    }
}

}  // namespace
