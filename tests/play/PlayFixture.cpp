#include "tests/play/PlayFixture.h"

#include <SDL_ttf.h>

#include "engine/Errors.h"
#include "engine/Fonts.h"

namespace playtest {

ENGINE_REGISTER_COMPONENT(StandInView);

namespace {
// The strings are pasted into the JSON unescaped, so name and arrow must hold no quotes or
// backslashes. detail is written as a bare true or false because Configure reads it as a boolean.
std::string StandIn(const std::string& name, bool detail, const std::string& arrow) {
    return R"({"root": {"name": ")" + name + R"(", "components": [{"type": "StandInView", "detail": )" +
           (detail ? "true" : "false") + R"(, "arrow": ")" + arrow + R"("}]}})";
}

// Searches depth first, starting with the node itself, and returns the first match in child order,
// or nullptr.
engine::Node* FindBelow(engine::Node* node, const std::string& name) {
    if (node->name() == name) return node;
    for (engine::Node* child : node->children())
        if (engine::Node* found = FindBelow(child, name)) return found;
    return nullptr;
}
}  // namespace

void PlayTest::SetUp() {
    FrameTest::SetUp();
    content_ = std::make_unique<frametest::TempContent>();
    // Rooms 1 and 3 stand in for the real ones; the others are the game's own.
    content_->WriteJson("Prefabs/Room1/Room1", StandIn("Room1", false, "N"));
    content_->WriteJson("Prefabs/Room3/Room3", StandIn("Room3", false, "N"));
    content_->WriteJson("Prefabs/Room1/Detail_Box", StandIn("Detail_Box", true, ""));
    content_->WriteJson("Prefabs/Room2/Detail_Box", StandIn("Detail_Box", true, ""));
    content_->WriteJson("Prefabs/Popup/Popup_Tutorial1",
                        R"({"root": {"name": "Popup_Tutorial1", "children": [
                              {"name": "Blocker", "components": [{"type": "Image", "size": [750, 700]}, {"type": "HitArea"}]}]}})");
    // These are statics that outlive a test, so they are reset here whatever the test before left
    // in them.
    GameManager::isPushReload = false;
    CountingMediation::interstitials = 0;
    AdController::ResetForTests();
    ads::AdServices::Install(nullptr, std::make_unique<CountingMediation>(), nullptr);
    Initializer::language = "Japanese";
    UserData::SetFlag("TutorialFinish", true);  // tests that want the tutorial clear it
    MakeFadeLayer();
    Sound::Initialize();
}

void PlayTest::TearDown() {
    GameManager::isPushReload = false;
    AdController::ResetForTests();
    ads::AdServices::UseHouseAds();
    content_.reset();
    FrameTest::TearDown();
    // Texts measured here opened the font; the program closes it at its end.
    engine::Fonts::CloseAll();
    // SDL_ttf needs its fonts closed before TTF_Quit, hence the order of these two steps.
    if (TTF_WasInit()) TTF_Quit();
}

GameManager* PlayTest::StartPlayScreen() {
    world().LoadScene("GameScene");
    LetViewStart();
    return gm();
}

// The tap lands on the centre of the hit area or, without one, on the node's origin. An inactive
// node is treated as missing and throws, so a test cannot go on after a tap that reached nothing.
void PlayTest::Tap(const std::string& name) {
    engine::Node* n = name.find('/') == std::string::npos ? world().FindByName(name) : Node(name);
    if (n && !n->activeInHierarchy()) n = nullptr;
    if (!n) throw engine::ContentError("no active node " + name + " to tap");
    auto* area = n->GetComponent<engine::HitArea>();
    TapAndStep(area ? area->CanvasCentre() : n->WorldMatrix().Apply({0, 0}));
}

// The first frame lets a fade that was only just asked for begin. After at most 200 more the wait
// gives up, even if the fade is still running.
void PlayTest::UntilFadeEnds() {
    Steps(1);
    for (int i = 0; i < 200 && BlackOutController::isBlackOuting; ++i) Steps(1);
}

// Only the first slash splits the name, so "A/B/C" looks below A for a node called "B/C". A
// missing layer throws from the inner call.
engine::Node* PlayTest::Node(const std::string& name) const {
    const size_t slash = name.find('/');
    if (slash != std::string::npos) {
        if (engine::Node* found = FindBelow(Node(name.substr(0, slash)), name.substr(slash + 1))) return found;
        throw engine::ContentError("no node " + name);
    }
    for (engine::Node* root : const_cast<PlayTest*>(this)->world().roots())
        if (engine::Node* found = FindBelow(root, name)) return found;
    throw engine::ContentError("no node " + name);
}

std::string PlayTest::TextOf(const std::string& name) const {
    auto* text = Node(name)->GetComponent<engine::Text>();
    return text ? text->text : "(no text)";
}

std::string PlayTest::SpriteOf(const std::string& name) const {
    auto* graphic = Node(name)->GetComponent<engine::Graphic>();
    return graphic && graphic->sprite() ? graphic->sprite()->name : "-";
}

std::string PlayTest::ViewUnder(const std::string& layer) const {
    const auto& children = Node(layer)->children();
    // With several views under the layer, the last child is the one reported.
    return children.empty() ? "" : children.back()->name();
}

bool PlayTest::Playing(const std::string& se) const {
    const engine::Node* sound = Sound::parent.get();
    if (!sound) return false;
    for (const engine::Node* n : sound->children())
        if (n->name() == "SE_" + se) return true;
    return false;
}

bool PlayTest::LogContains(const std::string& part) {
    for (const auto& line : engine::LogHistory())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

// The path is read before Close and used again for Open. A failed ASSERT here ends only this
// helper, not the test that called it.
void PlayTest::ReopenSave() {
    const std::string path = engine::SaveStore().Path();
    engine::SaveStore().Close();
    ASSERT_TRUE(engine::SaveStore().Open(path));
}

}  // namespace playtest
