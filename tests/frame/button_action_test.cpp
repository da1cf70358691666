// Press feedback of buttons: the shrink (with "pyoko") and the lever tilt,
// driven by real presses and releases.
#include "frame/ButtonAction.h"

#include <optional>

#include "FrameFixture.h"
#include "engine/components/HitArea.h"
#include "frame/ClickEventBase.h"

namespace frametest {
namespace {

using ButtonActionTest = FrameTest;

// One row of the press test. The two optionals choose which checks run: a set pressedScale also
// means one new pyoko player is expected, and an unset one means none. A row can expect a rotation
// of 0, as type 1 with lever 0 does, which checks that the button stays level instead of skipping
// the check.
struct ButtonCase {
    const char* name;
    int actionType;
    float scale;
    int lever;
    std::optional<float> pressedScale;     // the shrink target, if it shrinks
    std::optional<float> pressedRotation;  // the tilt, if it tilts
    // A row that sets this must also set pressedRotation, because the second press is checked by
    // reading that value.
    bool quickSecondPress;                 // a press 0.4 s after the first is taken
};

// Counts the live pyoko players under the sound root, and gives 0 when there is no root.
int PyokoPlayers() {
    int n = 0;
    if (engine::Node* root = Sound::parent.get())
        for (engine::Node* c : root->children()) n += c->name() == "SE_pyoko";
    return n;
}

TEST_F(ButtonActionTest, PressAndReleaseFeedbackByType) {
    const ButtonCase cases[] = {
        {"type 0 shrinks by 10", 0, 1.0f, 0, 1.0f - 10, std::nullopt, false},
        {"type 0 at scale 12", 0, 12.0f, 0, 2.0f, std::nullopt, false},
        {"type 2 shrinks by 0.1", 2, 1.5f, 0, 1.4f, std::nullopt, false},
        {"type 1, lever 2 tilts to +5", 1, 1.0f, 2, std::nullopt, 5.0f, true},
        {"type 1, lever 1 tilts to -5", 1, 1.0f, 1, std::nullopt, -5.0f, true},
        {"type 1, other lever does not tilt", 1, 1.0f, 0, std::nullopt, 0.0f, true},
    };
    Sound::Initialize();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same text goes into the node's scale and the action's own scale, so the size at rest
        // and the size the action works from agree.
        const std::string s = std::to_string(c.scale);
        engine::Node* button = Build(R"({"name":"Button","scale":[)" + s + "," + s +
                                     R"(,1],"components":[{"type":"Image","size":[100,100]},
            {"type":"ButtonAction","actionType":)" + std::to_string(c.actionType) +
                                     R"(,"scale":)" + s + R"(,"lever":)" + std::to_string(c.lever) + "}]}");
        Steps(30);

        // Taken just before the press, so the check below sees only what this press adds.
        const int pyokoBefore = PyokoPlayers();
        world().input().Queue(engine::PointerAction::Down, {0, 0});
        Steps(1);
        EXPECT_EQ(PyokoPlayers() - pyokoBefore, c.pressedScale ? 1 : 0) << "every shrinking button plays pyoko";
        if (c.pressedRotation) {
            EXPECT_EQ(button->localRotation, (engine::Vec3{0, 0, *c.pressedRotation}));
        }
        if (c.pressedScale) {
            // Six frames of 1/60 s make 0.1 s, when the shrink is still under way; six more make
            // 0.2 s, when it must have arrived. For type 0 at scale 1 the target is -9, so x has
            // to lie between -9 and 1 here.
            Steps(6);
            EXPECT_LT(button->localScale.x, c.scale) << "still moving at 0.1 s";
            EXPECT_GT(button->localScale.x, *c.pressedScale);
            Steps(6);
            EXPECT_NEAR(button->localScale.x, *c.pressedScale, 1e-4);
            EXPECT_NEAR(button->localScale.y, *c.pressedScale, 1e-4);
            EXPECT_EQ(button->localScale.z, 1.0f);
        }

        world().input().Queue(engine::PointerAction::Up, {0, 0});
        // One frame takes the release and twelve more, 0.2 s, bring the button back to its full
        // size.
        Steps(13);
        EXPECT_NEAR(button->localScale.x, c.scale, 1e-4);
        EXPECT_NEAR(button->localScale.y, c.scale, 1e-4);
        EXPECT_EQ(button->localRotation, engine::Vec3{});

        // Emptied so that the message looked for below can only come from the second press. That
        // press is handled 26 frames (0.43 s) after the first for a shrinking button, and 14
        // frames (0.23 s) after it for a lever.
        engine::ClearLogHistory();
        world().input().Queue(engine::PointerAction::Down, {0, 0});
        Steps(13);
        if (c.quickSecondPress) {
            EXPECT_EQ(button->localRotation, (engine::Vec3{0, 0, *c.pressedRotation}));
        } else {
            EXPECT_TRUE(Logged("連続タップ防止"));
            // The refused press must not start a shrink either, so the size is still the full one
            // after 13 frames.
            EXPECT_NEAR(button->localScale.x, c.scale, 1e-4);
        }
        world().input().Queue(engine::PointerAction::Up, {0, 0});
        Steps(1);
        world().Destroy(button);
    }
}

TEST_F(ButtonActionTest, OtherTypesRegisterNothing) {
    // Lever 2 would tilt a type 1 button, so the type alone decides that neither a click handler
    // nor a hit area is added.
    for (int type : {3, -1, 10}) {
        engine::Node* button = Build(R"({"name":"Button","components":[{"type":"Image","size":[100,100]},
            {"type":"ButtonAction","actionType":)" + std::to_string(type) + R"(,"lever":2}]})");
        EXPECT_EQ(button->GetComponent<ClickEventBase>(), nullptr) << type;
        EXPECT_EQ(button->GetComponent<engine::HitArea>(), nullptr) << type;
        world().Destroy(button);
    }
}

}  // namespace
}  // namespace frametest
