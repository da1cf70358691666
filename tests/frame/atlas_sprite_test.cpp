// Sprite atlases: lookup by image name, the log line for a missing one, and
// names kept without their file extension.
#include "frame/AtlasSprite.h"

#include "FrameFixture.h"
#include "engine/Errors.h"
#include "frame/Initializer.h"

namespace frametest {
namespace {

using AtlasSpriteTest = FrameTest;

TEST_F(AtlasSpriteTest, FindsEverySpriteOfTheCookedSheet) {
    AtlasSprite atlas("Images/System");
    EXPECT_EQ(atlas.spriteDic.size(), 3u);
    for (const char* name : {"White", "Button", "Backdrop"}) {
        engine::SpritePtr sprite = atlas.GetSprite(name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_EQ(sprite->name, name);
    }
    EXPECT_EQ(atlas.GetSprite("White")->w, 16);
    // A lookup that succeeds must not leave the missing-sprite line in the log.
    EXPECT_FALSE(Logged("以下のspriteが見つかりません: White"));
}

// Names match by exact case, so "white" does not find "White", and an empty name is reported like
// any other missing one.
TEST_F(AtlasSpriteTest, MissingSpriteLogsItsNameAndGivesNone) {
    AtlasSprite atlas("Images/System");
    for (const char* name : {"Item_3", "white", ""}) {
        // Cleared for each name, so the last line checked below can only come from this lookup.
        engine::ClearLogHistory();
        EXPECT_EQ(atlas.GetSprite(name), nullptr) << name;
        // Stops the test here if nothing was logged, since back() on an empty history is
        // undefined.
        ASSERT_FALSE(engine::LogHistory().empty());
        EXPECT_EQ(engine::LogHistory().back(), std::string("以下のspriteが見つかりません: ") + name);
    }
}

// The pictures with English words give way to a language's own twins where
// it has them, never to another language's.
TEST_F(AtlasSpriteTest, ALanguagesOwnTwinsReplaceTheEnglishOnes) {
    const std::string before = Initializer::language;
    const std::pair<const char*, bool> cases[] = {{"Spanish", true}, {"English", false}, {"French", false}};
    for (const auto& [language, own] : cases) {
        SCOPED_TRACE(language);
        Initializer::language = language;
        AtlasSprite atlas("Images/Overseas/Screens_Overseas");
        const engine::SpritePtr logo = atlas.GetSprite("Logo");
        ASSERT_NE(logo, nullptr);
        EXPECT_EQ(logo->sheet->name.find("Overseas/Spanish/") != std::string::npos, own) << logo->sheet->name;
        EXPECT_EQ(AtlasSprite::LoadTwinnedSprite("Images/Overseas/Screens_Overseas", "Logo"), logo);
    }
    Initializer::language = before;
}

// An atlas that does not exist gives an empty dictionary without throwing, unlike one with
// clashing names, which is a content error.
TEST_F(AtlasSpriteTest, MissingAtlasIsEmptyNotAFailure) {
    AtlasSprite atlas("Images/NoSuchAtlas");
    EXPECT_TRUE(atlas.spriteDic.empty());
    EXPECT_EQ(atlas.GetSprite("White"), nullptr);
}

// Builds an atlas index with the names exactly as given, extensions included. x is advanced before
// it is used, so the sprites sit side by side at 4, 8, 12 and so on.
std::string AtlasIndex(std::initializer_list<const char*> names) {
    nlohmann::json sprites = nlohmann::json::array();
    int x = 0;
    for (const char* n : names) sprites.push_back({{"name", n}, {"x", x += 4}, {"y", 0}, {"w", 4}, {"h", 4}});
    return nlohmann::json{{"sheet", "Test.png"}, {"sprites", sprites}}.dump();
}

TEST_F(AtlasSpriteTest, KeysDropTheExtensionFromTheLastDot) {
    // Has to come before the atlas is made, because its constructor points the resources at the
    // scratch copy.
    TempContent content;
    content.WriteJson("Images/Test", AtlasIndex({"Item_1.png", "Icon.v2.png", "Plain"}));
    AtlasSprite atlas("Images/Test");
    EXPECT_EQ(atlas.spriteDic.size(), 3u);
    // Only the part after the last dot goes: "Icon.v2.png" becomes "Icon.v2", and "Plain" has no
    // dot to cut at.
    for (const char* key : {"Item_1", "Icon.v2", "Plain"}) EXPECT_NE(atlas.GetSprite(key), nullptr) << key;
    EXPECT_EQ(atlas.GetSprite("Item_1.png"), nullptr);
}

// Whether the names clash with or without their extension, loading that
// atlas fails, and fails again every time (a failed load is not kept).
TEST_F(AtlasSpriteTest, TwoSpritesOfOneNameAreAContentError) {
    // "Door.png" loses its extension and becomes a second "Door"; the other pair is equal from the
    // start.
    for (const auto& names : {AtlasIndex({"Door.png", "Door"}), AtlasIndex({"Door", "Door"})}) {
        SCOPED_TRACE(names);
        TempContent content;
        content.WriteJson("Images/Test", names);
        EXPECT_THROW(AtlasSprite("Images/Test"), engine::ContentError);
        EXPECT_THROW(AtlasSprite("Images/Test"), engine::ContentError) << "the second load as well";
    }
}

}  // namespace
}  // namespace frametest
