// A layout says per node which text it shows (in the language of the device,
// or in one named) and what changes on a device that is not Japanese: the
// picture, whether the node is there at all, where it stands.
#include <gtest/gtest.h>

#include "engine/Errors.h"
#include "engine/components/Graphic.h"
#include "engine/components/Text.h"
#include "frame/Localized.h"
#include "tests/frame/FrameFixture.h"

namespace frametest {
namespace {

using LocalizedTest = FrameTest;

// Label stands at y 12 and its Localized "pos" moves it to 0 on a device that is not Japanese.
// Small pins its words to English with "textLanguage" yet shows only on a Japanese device, so the
// language of a text and the presence of its node are tested apart.
constexpr const char* kPopup = R"({"root": {"name": "Popup", "children": [
  {"name": "Label", "pos": [0, 12], "components": [
    {"type": "Text", "text": ""}, {"type": "Localized", "text": "Screens.Title.start", "pos": [0, 0]}]},
  {"name": "Small", "components": [{"type": "Text", "text": ""},
    {"type": "Localized", "text": "Screens.Title.start", "textLanguage": "English", "only": "Japanese"}]},
  {"name": "Abroad", "components": [{"type": "Text", "text": "Hello"}, {"type": "Localized", "only": "Overseas"}]},
  {"name": "Yes", "components": [
    {"type": "Image", "atlas": "Images/Title", "sprite": "Logo"},
    {"type": "Localized", "atlas": "Images/Overseas/Screens_Overseas", "sprite": "Logo"}]}
]}})";

// Looks at direct children only and returns the first match. The test uses most results unchecked,
// so a name missing from kPopup would crash it rather than fail an expectation.
engine::Node* Child(engine::Node* root, const std::string& name) {
    for (engine::Node* c : root->children())
        if (c->name() == name) return c;
    return nullptr;
}

TEST_F(LocalizedTest, TextsFollowTheLanguageAndOverseasModeSwapsPictures) {
    TempContent content;
    content.WriteJson("Prefabs/Test_Localized", kPopup);
    struct Case {
        const char* language;
        const char* label;
        float labelY;
        bool small, abroad;
        const char* yesAtlas;
    };
    // French expects the English words and the same overseas changes as English: a device counts
    // as overseas by not being Japanese.
    const Case cases[] = {
        {"Japanese", "スタート", 12, true, false, "Images/Title"},
        {"English", "NEW GAME", 0, false, true, "Images/Overseas/Screens_Overseas"},
        {"French", "NEW GAME", 0, false, true, "Images/Overseas/Screens_Overseas"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Set before the popup is built, and each case builds a new one, so no text, position or
        // picture carries over from the language before.
        Initializer::language = c.language;
        engine::Node* root = world().Instantiate("Prefabs/Test_Localized");
        ASSERT_NE(root, nullptr);
        engine::Node* label = Child(root, "Label");
        EXPECT_EQ(label->GetComponent<engine::Text>()->text, c.label);
        // Holds in the overseas cases too, where Small is inactive: its text is filled in even
        // though the node is hidden.
        EXPECT_EQ(Child(root, "Small")->GetComponent<engine::Text>()->text, "NEW GAME");
        EXPECT_FLOAT_EQ(label->localPosition.y, c.labelY);
        EXPECT_EQ(Child(root, "Small")->activeSelf(), c.small);
        EXPECT_EQ(Child(root, "Abroad")->activeSelf(), c.abroad);
        const auto& sprite = Child(root, "Yes")->GetComponent<engine::Image>()->sprite();
        // Without this check, two failed loads would both be null and pass as equal below.
        ASSERT_NE(sprite, nullptr);
        // Both atlases name their sprite "Logo", so the name could not tell them apart; the
        // sprites themselves are compared.
        EXPECT_EQ(sprite, engine::Resources::LoadSprite(c.yesAtlas, "Logo"));
        world().Destroy(root);
    }
}

TEST_F(LocalizedTest, AWrongEntryIsAContentError) {
    Localized localized;
    // The layout above writes this value as "Japanese" or "Overseas"; the lower-case "english"
    // must throw instead of being ignored.
    EXPECT_THROW(localized.Configure(nlohmann::json{{"only", "english"}}), engine::ContentError);
    // The literal English of older layouts: its words belong in content/Texts.
    EXPECT_THROW(localized.Configure(nlohmann::json{{"english", "NEW GAME"}}), engine::ContentError);
}

}  // namespace
}  // namespace frametest
