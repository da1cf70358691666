// Draw order, hit testing and the routing of pointer events, and how canvas
// units map to the screen.
#include "engine/Input.h"

#include <memory>

#include "engine/components/CanvasScaler.h"
#include "engine/components/Graphic.h"
#include "engine/components/HitArea.h"
#include "tests/engine/EngineFixture.h"

namespace {

using namespace engine;
using enginetest::EngineTest;
using enginetest::TapHandler;

using InputTest = EngineTest;
using Kinds = std::vector<PointerEvent>;

// A square hit area of `size` units centred on the node.
HitArea* AddArea(Node* n, float size = 100) {
    // The explicit rectangle stands in for the bounds of whatever the node draws. It is given as a
    // corner and a size in the node's own units, so 100 reaches from -50 to 50 before the node's
    // scale and rotation apply.
    auto* area = n->AddComponent<HitArea>();
    area->hasRect = true;
    area->rect = {-size / 2, -size / 2, size, size};
    return area;
}

// At 1 x 1 the node's scale is also its size on the canvas: a scale of 120 covers 120 units. Only
// the name and size are filled in, which is enough for bounds and hit tests.
SpritePtr UnitSprite() {
    auto s = std::make_shared<Sprite>();
    s->name = "Unit";
    s->w = s->h = 1;
    return s;
}

// Comparing names instead of pointers makes a failed order readable in the test output.
std::vector<std::string> Names(const std::vector<Node*>& nodes) {
    std::vector<std::string> names;
    for (Node* n : nodes) names.push_back(n->name());
    return names;
}

// These only queue the action; it is dispatched in the next step. Several taps can therefore be
// queued and then handled in order within one frame.
void Press(World& w, Vec2 at) { w.input().Queue(PointerAction::Down, at); }
void Release(World& w, Vec2 at) { w.input().Queue(PointerAction::Up, at); }

TEST_F(InputTest, DrawOrderIsTreeOrderStablySortedByTheInheritedLayer) {
    Node* a = Create("A");
    Node* a1 = Create("A1", a);
    Create("A2", a);
    Node* b = Create("B");
    Create("B1", b);
    Create("C");
    Node* hidden = Create("Hidden", a1);
    a1->hasLayer = true, a1->layer = 2;
    b->hasLayer = true, b->layer = 1;
    hidden->SetActive(false);

    EXPECT_EQ(Names(world().TreeOrder()), (std::vector<std::string>{"A", "A1", "A2", "B", "B1", "C"}));
    // A, A2 and C have no layer and keep their tree order; B and B1, which inherits layer 1,
    // follow; A1 on layer 2 comes last although it is second in the tree. The inactive node is in
    // neither list.
    EXPECT_EQ(Names(world().DrawOrder()), (std::vector<std::string>{"A", "A2", "C", "B", "B1", "A1"}));
}

TEST_F(InputTest, HitTestFindsTheFrontMostNodeUnderThePoint) {
    Node* back = Create("Back");
    Node* front = Create("Front");
    Node* layered = Create("Layered");  // early in the tree, but on a higher layer
    Node* late = Create("Late");
    Node* hidden = Create("Hidden");
    AddArea(back, 400);
    AddArea(front, 200);
    AddArea(layered, 20)->node().localPosition = {100, 0, 0};
    layered->hasLayer = true, layered->layer = 5;
    AddArea(late, 50)->node().localPosition = {100, 0, 0};
    AddArea(hidden, 1000);
    hidden->SetActive(false);

    // Both Back (to 200 each way) and Front (to 100) cover the origin, and the later one in draw
    // order wins. At (150, 150) only Back is left.
    EXPECT_EQ(world().input().HitTest({0, 0}), front);
    EXPECT_EQ(world().input().HitTest({150, 150}), back);
    // Layered covers x from 90 to 110 and Late from 75 to 125, so the higher layer decides. At
    // (100, 20) the point is past Layered's half height of 10 but within Late's 25.
    EXPECT_EQ(world().input().HitTest({100, 0}), layered);
    EXPECT_EQ(world().input().HitTest({100, 20}), late);
    // Hidden would reach to 500 here, but an inactive node is never hit.
    EXPECT_EQ(world().input().HitTest({300, 0}), nullptr);
}

TEST_F(InputTest, HitTestFollowsRotationAndScaleOfTheNodeAndItsParents) {
    Node* parent = Create("Parent");
    parent->localPosition = {100, 0, 0};
    parent->localScale = {2, 2, 1};
    Node* bar = Create("Bar", parent);
    bar->localScale = {100, 10, 1};  // 1-unit area: 200 x 20 on the canvas before rotation
    bar->localRotation.z = 90;       // now standing: 20 wide, 200 tall, centred on (100, 0)
    AddArea(bar, 1);

    struct Probe {
        Vec2 at;
        bool hit;
    };
    // The standing bar reaches 10 to each side and 100 up and down. (100, 95) would miss if the
    // parent's scale of 2 were left out, as the half length would be 50; (195, 0) would hit if the
    // rotation were.
    for (const Probe& p : std::vector<Probe>{{{100, 0}, true},
                                             {{100, 95}, true},
                                             {{108, -95}, true},
                                             {{100, 105}, false},
                                             {{115, 0}, false},
                                             {{195, 0}, false},
                                             {{0, 0}, false}})
        EXPECT_EQ(world().input().HitTest(p.at) == bar, p.hit) << "at " << p.at.x << ", " << p.at.y;
}

TEST_F(InputTest, EventsClimbToTheNearestAncestorThatHandlesThem) {
    Node* grand = Create("Grand");
    Node* parent = Create("Parent", grand);
    Node* child = Create("Child", parent);
    // The handlers are split so that each event has to find its own receiver: press and release
    // pass over Parent, which takes only clicks, and climb on to Grand, while the click stops at
    // Parent.
    auto* grandHandler = grand->AddComponent<TapHandler>(std::set{PointerEvent::Press, PointerEvent::Release});
    auto* parentHandler = parent->AddComponent<TapHandler>(std::set{PointerEvent::Click});
    AddArea(child);

    Press(world(), {0, 0});
    Release(world(), {0, 0});
    Steps(1);

    EXPECT_EQ(grandHandler->received, (Kinds{PointerEvent::Press, PointerEvent::Release}));
    EXPECT_EQ(parentHandler->received, Kinds{PointerEvent::Click});
}

TEST_F(InputTest, EveryHandlerOfTheReceivingNodeHearsTheEvent) {
    Node* n = Create("Node");
    AddArea(n);
    auto* first = n->AddComponent<TapHandler>();
    auto* second = n->AddComponent<TapHandler>();

    Press(world(), {0, 0});
    Release(world(), {0, 0});
    Steps(1);

    // The climb ends at a node, not at a component: both handlers on it get the click, and the
    // first does not use it up.
    EXPECT_EQ(first->received, Kinds{PointerEvent::Click});
    EXPECT_EQ(second->received, Kinds{PointerEvent::Click});
}

TEST_F(InputTest, AHitAreaWithoutHandlersInFrontSwallowsTheTap) {
    Node* button = Create("Button");
    AddArea(button);
    auto* handler = button->AddComponent<TapHandler>(std::set{PointerEvent::Press, PointerEvent::Click});
    Node* blocker = Create("Blocker");
    AddArea(blocker, 1000);

    Press(world(), {0, 0});
    Release(world(), {0, 0});
    Steps(1);
    // The blocker and its ancestors have no handler, so the press ends there. It climbs towards
    // the root but does not fall through to nodes behind.
    EXPECT_TRUE(handler->received.empty());

    blocker->SetActive(false);
    Press(world(), {0, 0});
    Release(world(), {0, 0});
    Steps(1);
    // Nothing was received before the blocker was switched off, so these two events come from the
    // second tap alone.
    EXPECT_EQ(handler->received, (Kinds{PointerEvent::Press, PointerEvent::Click}));
}

// A hit area of a node that draws nothing (a button or tap handler put on an
// empty node) covers no point, not even the node's own origin: a tap at the
// centre of the screen must not be swallowed by such a node in front.
TEST_F(InputTest, AnEmptyHitAreaTakesNoTapEvenAtItsOrigin) {
    Node* button = Create("Button");
    AddArea(button);
    auto* handler = button->AddComponent<TapHandler>();
    Node* empty = Create("Empty");
    empty->AddComponent<HitArea>();  // no rectangle and nothing drawn: empty bounds
    Node* line = Create("Line");
    line->AddComponent<SpriteRenderer>()->hasSize = true;
    line->GetComponent<SpriteRenderer>()->size = {200, 0};  // no height
    line->AddComponent<HitArea>();

    // Both empty areas come later in the tree than the button and would win if they covered the
    // point. (0.5, 0) lies along the line of zero height, where a range check that includes its
    // edges would count as a hit.
    for (Vec2 at : {Vec2{0, 0}, Vec2{0.5f, 0}}) {
        EXPECT_EQ(world().input().HitTest(at), button) << at.x << "," << at.y;
        Press(world(), at);
        Release(world(), at);
    }
    Steps(1);
    // Both taps were queued before the one step, so two clicks arrive in the same frame.
    EXPECT_EQ(handler->received, (Kinds{PointerEvent::Click, PointerEvent::Click}));
}

TEST_F(InputTest, AClickNeedsThePressAndTheReleaseOnTheSameReceiver) {
    Node* left = Create("Left");
    Node* right = Create("Right");
    left->localPosition = {-200, 0, 0};
    right->localPosition = {200, 0, 0};
    AddArea(left);
    AddArea(right);
    Node* leftPart = Create("LeftPart", left);  // no handler: its taps belong to Left
    // The part covers y from 50 to 150 and Left itself from -50 to 50, so (-200, 100) hits only
    // the part and the press has to climb to Left.
    leftPart->localPosition = {0, 100, 0};
    AddArea(leftPart);
    auto* l = left->AddComponent<TapHandler>(std::set{PointerEvent::Release, PointerEvent::Click});
    auto* r = right->AddComponent<TapHandler>(std::set{PointerEvent::Release, PointerEvent::Click});

    Press(world(), {-200, 0});
    Release(world(), {200, 0});  // the release goes to the press's receiver; no click anywhere
    Press(world(), {-200, 100});
    Release(world(), {-200, 0});  // another part of the same receiver: a click
    Press(world(), {-200, 0});
    Release(world(), {0, 0});    // released on nothing
    Release(world(), {200, 0});  // a release without a press
    Steps(1);

    // In order: the release that ended over Right, then the release and click of the tap begun on
    // the part, then the release over nothing. A release comes before its click. The last release
    // has no press to belong to and reaches no one.
    EXPECT_EQ(l->received,
              (Kinds{PointerEvent::Release, PointerEvent::Release, PointerEvent::Click, PointerEvent::Release}));
    EXPECT_TRUE(r->received.empty());
}

TEST_F(InputTest, CanvasUnitsAreCentredYUpAndScaledSpritesCoverTheirScale) {
    // The view is shared by the whole process, so the test sets all the values it relies on. With
    // the screen equal to the reference size, one canvas unit is one pixel.
    View& view = View::Get();
    view.SetScreenSize(750, 1334);
    view.SetReference(750, 1334);
    view.SetMatch(0);
    const Vec2 centre = view.ToCanvas({375, 667});
    EXPECT_FLOAT_EQ(centre.x, 0);
    EXPECT_FLOAT_EQ(centre.y, 0);
    // Screen y grows downwards and canvas y upwards, so the top left corner is at minus half the
    // width and plus half the height: (-375, 667).
    const Vec2 topLeft = view.ToCanvas({0, 0});
    EXPECT_FLOAT_EQ(topLeft.x, -375);
    EXPECT_FLOAT_EQ(topLeft.y, 667);

    Node* square = Create("Square");
    square->localScale = {120, 120, 1};
    square->AddComponent<SpriteRenderer>()->SetSprite(UnitSprite());
    square->AddComponent<HitArea>();  // follows the sprite: 1 x 1 units
    Node* flat = Create("Flat");
    flat->localPosition = {300, 0, 0};
    flat->localScale = {120, 0, 1};
    flat->AddComponent<SpriteRenderer>()->SetSprite(UnitSprite());
    flat->AddComponent<HitArea>();

    // Goes from screen pixels to canvas units and then through the hit test, the same two steps a
    // real touch needs.
    auto hitAtScreen = [&](float x, float y) { return world().input().HitTest(view.ToCanvas({x, y})); };
    // The square is 120 units wide, so its edge is 60 from the centre: 59 pixels away is a hit and
    // 61 is a miss.
    EXPECT_EQ(hitAtScreen(375 + 59, 667 - 59), square);
    EXPECT_EQ(hitAtScreen(375 - 59, 667 + 59), square);
    EXPECT_EQ(hitAtScreen(375 + 61, 667), nullptr);
    EXPECT_EQ(hitAtScreen(375, 667 - 61), nullptr);
    EXPECT_EQ(world().input().HitTest({300, 0}), nullptr) << "a node scaled to nothing covers nothing";
}

TEST_F(InputTest, ViewScaleFollowsWidthOrHeightAsTheCanvasScalerSays) {
    struct Case {
        int width, height;
        float match, scale;
    };
    // Match 0 takes the width ratio and match 1 the height ratio. At 1080 x 1920 these are 1.44
    // and about 1.4393, close together but still far enough apart for the tolerance of 1e-5 to
    // tell them. At the reference size both ratios are 1, so a match of 0.5 gives 1 too.
    for (const Case& c : std::vector<Case>{{1080, 1920, 0, 1080.0f / 750},
                                           {1080, 1920, 1, 1920.0f / 1334},
                                           {1080, 2160, 0, 1080.0f / 750},
                                           {1080, 2160, 1, 2160.0f / 1334},
                                           {750, 1334, 0.5f, 1.0f}}) {
        View::Get().SetScreenSize(c.width, c.height);
        Node* canvas = Create("Canvas");
        canvas->AddComponent<CanvasScaler>()->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(View::Get().Scale(), c.scale, 1e-5) << c.width << "x" << c.height << " match " << c.match;
        // The canvas centre stays the screen centre.
        const Vec2 centre = View::Get().ToScreen({0, 0});
        EXPECT_FLOAT_EQ(centre.x, c.width / 2.0f);
        EXPECT_FLOAT_EQ(centre.y, c.height / 2.0f);
        // Removes the canvas so that the next case does not start with an earlier scaler still in
        // the world.
        world().Destroy(canvas);
    }
}

}  // namespace
