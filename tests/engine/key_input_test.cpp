// Keys: front-most first, taken by the first component that wants them, in
// order with the pointer actions; a tap pressed on a node goes through the
// hit test like a finger's.
#include <memory>

#include "engine/Input.h"
#include "engine/components/HitArea.h"
#include "tests/engine/EngineFixture.h"

namespace {

using namespace engine;
using enginetest::EngineTest;
using enginetest::TapHandler;

class KeyTaker : public Component {
    ENGINE_COMPONENT(KeyTaker)
public:
    std::string wants;
    std::vector<std::string>* heard = nullptr;
    std::function<void()> onKey;
    bool OnKey(const std::string& key) override {
        heard->push_back(node().name() + ":" + key);
        if (onKey) onKey();
        return key == wants;
    }
};

void AddArea(Node* n, float size) {
    auto* area = n->AddComponent<HitArea>();
    area->hasRect = true;
    area->rect = {-size / 2, -size / 2, size, size};
}

using KeyInputTest = EngineTest;

TEST_F(KeyInputTest, TheFrontMostComponentThatWantsTheKeyTakesIt) {
    std::vector<std::string> heard;
    Node* back = Create("Back");
    Node* front = Create("Front");
    front->hasLayer = true, front->layer = 5;
    Node* hidden = Create("Hidden", front);
    hidden->SetActive(false);
    for (auto [n, wants] : {std::pair{back, "Escape"}, {front, "Left"}, {hidden, "Escape"}}) {
        auto* k = n->AddComponent<KeyTaker>();
        k->wants = wants, k->heard = &heard;
    }

    world().input().QueueKey("Escape");
    world().input().QueueKey("Left");
    Steps(1);
    // Escape passes the front node (which does not want it) to the back one;
    // Left stops at the front; the hidden node hears nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"Front:Escape", "Back:Escape", "Front:Left"}));
}

TEST_F(KeyInputTest, ANodeDestroyedByAKeyHandlerHearsNoMore) {
    std::vector<std::string> heard;
    Node* back = Create("Back");
    Node* front = Create("Front");
    auto* fk = front->AddComponent<KeyTaker>();
    fk->heard = &heard;
    fk->onKey = [&] { world().Destroy(back); };
    back->AddComponent<KeyTaker>()->heard = &heard;

    world().input().QueueKey("Escape");
    Steps(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"Front:Escape"}));
}

TEST_F(KeyInputTest, APressedNodeIsTappedThroughTheHitTestInTheSameDispatch) {
    Node* button = Create("Button");
    button->localPosition = {200, 0, 0};
    AddArea(button, 100);
    auto* handler = button->AddComponent<TapHandler>();
    Node* keys = Create("Keys");
    auto* k = keys->AddComponent<KeyTaker>();
    std::vector<std::string> heard;
    k->heard = &heard, k->wants = "Down";
    k->onKey = [&] { world().input().QueueTapOn(*button); };

    world().input().QueueKey("Down");
    Steps(1);
    EXPECT_EQ(handler->received, (std::vector<PointerEvent>{PointerEvent::Click}));

    // Covered by a blocker in front, the button gets nothing: the blocker
    // swallows the tap as it would a finger's.
    Node* blocker = Create("Blocker");
    blocker->hasLayer = true, blocker->layer = 10;
    AddArea(blocker, 2000);
    handler->received.clear();
    world().input().QueueKey("Down");
    Steps(1);
    EXPECT_TRUE(handler->received.empty());
}

}  // namespace
