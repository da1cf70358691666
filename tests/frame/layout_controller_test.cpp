// The layout base: when a controller's start-up runs, child lookup by path,
// and the scene change behind a fade.
#include "frame/LayoutController.h"

#include <functional>
#include <utility>
#include <vector>

#include "FrameFixture.h"
#include "engine/Errors.h"
#include "engine/Registry.h"

namespace frametest {
namespace {

// Marks that the creation and enabling steps of its node have run.
class FrameTestMarker : public engine::Component {
    ENGINE_COMPONENT(FrameTestMarker)
public:
    // Read by FrameTestLayout at its start-up to tell whether the deepest node was ready by then.
    bool awoken = false, enabledOnce = false;
    void Awake() override { awoken = true; }
    void OnEnable() override { enabledOnce = true; }
};

// A controller that records what it finds when its start-up begins.
class FrameTestLayout : public LayoutController {
    ENGINE_COMPONENT(FrameTestLayout)
public:
    // A snapshot of one start-up, taken before its first wait, so the tests can check the moment
    // as well as the fact that it ran.
    struct Start {
        uint64_t frame;
        bool leafReady;  // the deepest node exists and has been created and enabled
        // -1 when there is no fade layer, a value no real alpha has.
        float fadeAlpha;
        bool fadeActive;
        bool blackOuting;
    };
    // Static, so the records outlive the controllers that wrote them, including those destroyed by
    // a test or a scene load. The fixture has to empty it before each test.
    static std::vector<Start> starts;

    // Looks up the leaf and the fade and stores the snapshot first; only then does it wait, so the
    // frame number is that of the start itself.
    engine::Task OnActiveLayout() override {
        engine::Node* leaf = Find("Body/Leaf");
        auto* marker = leaf ? leaf->GetComponent<FrameTestMarker>() : nullptr;
        auto* fade = BlackOutController::SR.get();
        starts.push_back({engine::World::Current()->clock().frame(), marker && marker->awoken && marker->enabledOnce,
                          fade ? fade->color.a : -1.0f, BlackOutController::GO && BlackOutController::GO->activeSelf(),
                          BlackOutController::isBlackOuting});
        // Nothing is left to do after this wait, but a co_ keyword is what makes the function a
        // coroutine that yields a Task.
        co_await engine::NextFrame();
    }
};
std::vector<FrameTestLayout::Start> FrameTestLayout::starts;

ENGINE_REGISTER_COMPONENT(FrameTestMarker);
ENGINE_REGISTER_COMPONENT(FrameTestLayout);

// The controller sits on the root and the marker two levels below it, so leafReady holds only if
// the whole branch was created and enabled before the root's start-up.
constexpr const char* kProbeLayout = R"({"name":"Popup","components":[{"type":"FrameTestLayout"}],
    "children":[{"name":"Body","children":[{"name":"Leaf","components":[{"type":"FrameTestMarker"}]}]}]})";

constexpr const char* kOldScene = R"({"nodes":[{"name":"OldScreen","children":[{"name":"Panel"}]}]})";

// Runs game code at chosen points of a frame.
class Hook : public engine::Component {
    ENGINE_COMPONENT(Hook)
public:
    std::function<void()> onUpdate;
    void Update() override {
        // The exchange empties onUpdate before the call, so the function runs in one Update only.
        // Otherwise the template would be built again each frame and builtFrame overwritten.
        if (auto f = std::exchange(onUpdate, nullptr)) f();
    }
    // Takes the function by value: the copy lives in the coroutine's frame and is still there
    // after the wait, where a reference to the caller's temporary would not be.
    engine::Task InNextFrame(std::function<void()> f) {
        co_await engine::NextFrame();
        f();
    }
};

class LayoutControllerTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        FrameTestLayout::starts.clear();
    }
    const std::vector<FrameTestLayout::Start>& starts() { return FrameTestLayout::starts; }
};

// The points at which a template may be built: outside any frame, or inside one from an Update, a
// resumed task or a delayed call.
enum class BuiltIn { BetweenFrames, Update, FrameTask, DelayedCall };

// Builds the same template at four different points and expects the start-up in the frame after
// the build each time, whatever part of the frame the build fell in.
TEST_F(LayoutControllerTest, StartUpBeginsOneFrameAfterTheTemplateIsBuilt) {
    for (BuiltIn where : {BuiltIn::BetweenFrames, BuiltIn::Update, BuiltIn::FrameTask, BuiltIn::DelayedCall}) {
        SCOPED_TRACE(static_cast<int>(where));
        FrameTestLayout::starts.clear();
        engine::Node* host = world().CreateNode("Host");
        auto* hook = host->AddComponent<Hook>();
        uint64_t builtFrame = 0;
        // Notes the frame in which the build really happens, which for three of the cases is
        // inside the next Steps call. It captures locals by reference, so it must run before this
        // pass of the loop ends.
        auto build = [&] {
            builtFrame = frame();
            Build(kProbeLayout, host);
        };
        Steps(2);
        switch (where) {
            case BuiltIn::BetweenFrames: build(); break;
            case BuiltIn::Update: hook->onUpdate = build; break;
            case BuiltIn::FrameTask: hook->StartTask(hook->InNextFrame(build)); break;
            case BuiltIn::DelayedCall:
                hook->BindOp("Spawn", build);
                // 0.01 s is shorter than a frame of 1/60 s, so the call falls due in the very next
                // step.
                hook->Invoke("Spawn", 0.01);
                break;
        }
        Steps(1);
        // Still 0 would mean the hook never ran the build, and the frame checks below would say
        // nothing.
        EXPECT_NE(builtFrame, 0u);
        // The three cases that build inside this step must not have started yet. The one built
        // between frames may have, since this step is already the frame after its build.
        EXPECT_TRUE(starts().empty() || where == BuiltIn::BetweenFrames) << "started in its own frame";
        Steps(3);
        ASSERT_EQ(starts().size(), 1u);
        EXPECT_EQ(starts()[0].frame, builtFrame + 1);
        EXPECT_TRUE(starts()[0].leafReady);
        world().Destroy(host);
    }
}

// Goes through the ways a popup can be shown again. The number of records shows whether a start-up
// ran too often or not at all, and the stored frame shows that it came one frame after the popup
// became visible.
TEST_F(LayoutControllerTest, StartUpRunsAgainOneFrameAfterEachActivation) {
    engine::Node* popup = Build(kProbeLayout);
    const uint64_t built = frame();
    Steps(5);
    ASSERT_EQ(starts().size(), 1u);
    EXPECT_EQ(starts()[0].frame, built + 1);

    popup->SetActive(false);
    Steps(2);
    popup->SetActive(true);
    const uint64_t shown = frame();
    Steps(3);
    ASSERT_EQ(starts().size(), 2u);
    EXPECT_EQ(starts()[1].frame, shown + 1);

    // Hidden and shown within one frame: still exactly one start-up.
    popup->SetActive(false);
    popup->SetActive(true);
    const uint64_t flicked = frame();
    Steps(3);
    ASSERT_EQ(starts().size(), 3u);
    EXPECT_EQ(starts()[2].frame, flicked + 1);

    // Hidden before its start-up came: none until it is shown again.
    popup->SetActive(false);
    popup->SetActive(true);
    popup->SetActive(false);
    // Long enough for a start-up left over from the brief activation to show itself; the count
    // must stay at 3.
    Steps(3);
    EXPECT_EQ(starts().size(), 3u);

    // Shown through its parent.
    engine::Node* parent = world().CreateNode("Parent");
    parent->SetActive(false);
    popup->SetParent(parent);
    // Active itself but under a hidden parent, so it is not visible and no start-up may come.
    // Showing the parent is what sets it off.
    popup->SetActive(true);
    Steps(3);
    EXPECT_EQ(starts().size(), 3u);
    parent->SetActive(true);
    const uint64_t parentShown = frame();
    Steps(3);
    ASSERT_EQ(starts().size(), 4u);
    EXPECT_EQ(starts()[3].frame, parentShown + 1);
}

TEST_F(LayoutControllerTest, FindShowAndHideFollowPathsBelowTheController) {
    engine::Node* root = Build(R"({"name":"Detail","components":[{"type":"FrameTestLayout"}],"children":[
        {"name":"Panel","children":[{"name":"Lamp","active":false,"children":[{"name":"Glow"}]}]},
        {"name":"Lamp"}]})");
    auto* controller = root->GetComponent<FrameTestLayout>();
    struct Case {
        const char* path;
        engine::Node* expected;
    };
    // Each step of a path names a direct child. "Glow" alone finds nothing although such a node
    // exists deeper down, and "Lamp" gives the second child of the root, not the one inside Panel.
    const Case cases[] = {
        {"Panel", root->children()[0]},
        {"Lamp", root->children()[1]},  // a direct child, not the deeper one
        {"Panel/Lamp", root->children()[0]->children()[0]},  // inactive nodes are found too
        {"Panel/Lamp/Glow", root->children()[0]->children()[0]->children()[0]},
        {"Glow", nullptr},  // not a direct child
        {"Panel/Glow", nullptr},
        {"Missing", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(controller->Find(c.path), c.expected) << c.path;
        EXPECT_EQ(controller->FindTransform(c.path), c.expected) << c.path;
    }

    engine::Node* lamp = controller->Find("Panel/Lamp");
    controller->Show("Panel/Lamp");
    EXPECT_TRUE(lamp->activeInHierarchy());
    controller->Hide("Panel/Lamp");
    EXPECT_FALSE(lamp->activeSelf());
    EXPECT_TRUE(controller->Find("Panel")->activeSelf()) << "only the node at the path changes";

    // Find answers an unknown path with null, while Show and Hide throw, so a wrong path in a
    // layout does not pass silently.
    EXPECT_THROW(controller->Show("Panel/Missing"), engine::ContentError);
    EXPECT_THROW(controller->Hide("Glow"), engine::ContentError);
}

// Follows one scene change frame by frame. The old scene is still there after 13 frames, the new
// one is loaded in the 14th, and its controller starts in the 15th, one frame after being built,
// while the fade is still fully black.
TEST_F(LayoutControllerTest, NewSceneStartsWhileTheScreenIsStillBlack) {
    TempContent content;
    content.WriteJson("Scenes/Old", kOldScene);
    content.WriteJson("Scenes/Probe", std::string(R"({"nodes":[)") + kProbeLayout + "]}");
    engine::Node* fade = MakeFadeLayer();
    world().LoadScene("Old");
    Steps(2);

    const uint64_t called = frame();
    LayoutController::ChangeScene("Probe");
    Steps(13);
    EXPECT_EQ(world().sceneName(), "Old") << "the scene loads only when the screen is black";
    EXPECT_NE(world().FindByName("OldScreen"), nullptr);
    // The 14th frame, in which the old scene gives way to the new one.
    Steps(1);
    EXPECT_EQ(world().sceneName(), "Probe");
    EXPECT_EQ(world().FindByName("OldScreen"), nullptr) << "the old scene is gone";
    Steps(2);
    ASSERT_EQ(starts().size(), 1u);
    EXPECT_EQ(starts()[0].frame, called + 15);
    EXPECT_FLOAT_EQ(starts()[0].fadeAlpha, 1.0f);
    EXPECT_TRUE(starts()[0].fadeActive);
    EXPECT_TRUE(starts()[0].blackOuting);

    // Time for the black to clear. The layer must then be hidden, not destroyed, because the next
    // scene change needs it again.
    Steps(30);
    ASSERT_TRUE(fade->handle().alive()) << "the fade layer survives the scene load";
    EXPECT_FALSE(fade->activeSelf());
    EXPECT_FALSE(BlackOutController::isBlackOuting);
}

// A failed load must not leave the player behind a black screen: the error is logged, the old
// scene stays, and the fade still runs to its end.
TEST_F(LayoutControllerTest, MissingSceneLeavesTheOldOneAndEndsTheFade) {
    TempContent content;
    content.WriteJson("Scenes/Old", kOldScene);
    MakeFadeLayer();
    world().LoadScene("Old");
    Steps(2);
    LayoutController::ChangeScene("NoSuchScene");
    Steps(40);
    EXPECT_TRUE(Logged("content error in scene load: missing scene NoSuchScene"));
    EXPECT_EQ(world().sceneName(), "Old");
    EXPECT_NE(world().FindByName("OldScreen"), nullptr);
    EXPECT_FALSE(BlackOutController::isBlackOuting) << "taps are accepted again";
    EXPECT_FALSE(BlackOutController::GO->activeSelf());
}

}  // namespace
}  // namespace frametest
