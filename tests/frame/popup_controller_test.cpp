// The popup base: the node map of its own class, the texts of the language,
// the popup's own start-up after them, and a close that works even when the
// start-up failed.
#include "frame/PopupController.h"

#include <algorithm>

#include "FrameFixture.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/components/Text.h"
#include "frame/Initializer.h"
#include "frame/NodeParts.h"

namespace frametest {
namespace {

// A minimal popup built on the real base. It adds only a record of what the title said when OnOpen
// ran, which lets the tests check the order of the start-up.
class ProbePopupController : public PopupController<ProbePopupController> {
    ENGINE_COMPONENT(ProbePopupController)
public:
    // Each pair is a node name and the text key for it. The keys are borrowed from the ShowMovie
    // popup, so the words expected below change with that popup's texts.
    ProbePopupController() : PopupController({{"Title", "Popups.ShowMovie.yes"}, {"Body", "Popups.ShowMovie.no"}}) {}
    // Static, so the tests can read it without the instance; it outlives each popup and has to be
    // cleared before the next one.
    static inline std::string titleAtOpen;

protected:
    void OnOpen() override { titleAtOpen = TextOf(GO("Title"))->text; }
};
ENGINE_REGISTER_COMPONENT(ProbePopupController);

// Body sits under Frame, so filling it needs a lookup through the whole subtree and not just the
// popup's direct children.
constexpr const char* kPopup = R"({"name": "Popup_Probe", "components": [{"type": "ProbePopupController"}],
    "children": [{"name": "Title", "components": [{"type": "Text"}]},
                 {"name": "Frame", "children": [{"name": "Body", "components": [{"type": "Text"}]}]}]})";
// Title is present but Body is not, so the second pair of the constructor finds no node.
constexpr const char* kPopupWithoutBody = R"({"name": "Popup_Probe", "components": [{"type": "ProbePopupController"}],
    "children": [{"name": "Title", "components": [{"type": "Text"}]}]})";

class PopupControllerTest : public FrameTest {};

TEST_F(PopupControllerTest, TextsFollowTheLanguageBeforeThePopupsOwnStartUp) {
    struct Case {
        const char* language;
        const char* title;
        const char* body;
    };
    for (const Case& c : {Case{"Japanese", "見る", "やめる"}, Case{"English", "Watch", "Cancel"}, Case{"French", "Watch", "Cancel"}}) {
        SCOPED_TRACE(c.language);
        Initializer::language = c.language;
        // English and French both expect "Watch"; without this reset the French case could pass on
        // the value left by the English one.
        ProbePopupController::titleAtOpen = "";
        engine::Node* popup = Build(kPopup);
        Steps(3);
        EXPECT_EQ(TextOf(ProbePopupController::popupGO->Get("Title"))->text, c.title);
        EXPECT_EQ(TextOf(ProbePopupController::popupGO->Get("Body"))->text, c.body) << "a text deeper in the popup";
        EXPECT_EQ(ProbePopupController::titleAtOpen, c.title);
        world().Destroy(popup);
        // A destroyed node is freed at the end of the frame, so this step clears the old popup
        // before the next is built.
        Steps(1);
    }
}

TEST_F(PopupControllerTest, APopupWhoseStartUpFailedStillCloses) {
    Initializer::language = "Japanese";
    ProbePopupController::titleAtOpen = "";
    engine::Node* popup = Build(kPopupWithoutBody);
    Steps(3);
    const auto& log = engine::LogHistory();
    // Both fragments must be in one line, so the report of the stopped task has to name the
    // missing node.
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.find("frame task stopped") != std::string::npos && line.find("Body") != std::string::npos;
    })) << "the missing text node was not reported";
    EXPECT_EQ(ProbePopupController::titleAtOpen, "") << "the popup's own start-up ran past the error";
    // Taken while the popup is alive: the raw pointer is no use after the close, whereas the
    // handle turns false once the node is gone.
    const engine::NodeHandle handle = popup->handle();
    ASSERT_TRUE(popup->GetComponent<ProbePopupController>()->CallOp("Hide"));
    Steps(1);
    EXPECT_FALSE(handle) << "the close button left the popup open";
}

}  // namespace
}  // namespace frametest
