// The camera obeys the guards of the arrows (but not their lock): no photo is
// asked for while a popup is open, an animation runs or the screen fades.
// A photo asked for is of the room and detail layers only.
#include "engine/PngWriter.h"
#include "engine/Snapshot.h"
#include "engine/components/Graphic.h"
#include "frame/NodeParts.h"
#include "play/AlbumController.h"
#include "frame/PhotoStore.h"
#include "play/GameManager.h"
#include "tests/play/PlayFixture.h"

namespace {

using playtest::PlayTest;
using CameraTest = PlayTest;

TEST_F(CameraTest, NoPhotoDuringAPopupAnAnimationOrAFadeAndOneOtherwise) {
    GameManager* manager = StartPlayScreen();
    ASSERT_NE(manager, nullptr);
    engine::Snapshots::Clear();
    struct Case {
        const char* state;
        bool* flag;
        bool taken;
    };
    bool none = false;
    const Case cases[] = {
        {"a popup", &UserData::showPopup, false},
        {"an animation", &UserData::isAnimation, false},
        {"a fade", &BlackOutController::isBlackOuting, false},
        {"the navigation lock", &GameManager::isPushReload, true},
        {"nothing", &none, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        *c.flag = true;
        manager->OnClickCameraButton();
        const auto asked = engine::Snapshots::Take();
        *c.flag = false;
        ASSERT_EQ(asked.size(), c.taken ? 1u : 0u);
        if (!c.taken) continue;
        ASSERT_EQ(asked[0].roots.size(), 2u);
        EXPECT_EQ(asked[0].roots[0], manager->room);
        EXPECT_EQ(asked[0].roots[1], manager->detail);
        asked[0].done(false);  // not written: the camera is free again, the number given up
    }
    EXPECT_EQ(PhotoStore::Count(), 0);
    PhotoStore::EraseFiles();
}

// However long the album is used, each photo on show is read from its file
// once; a deleted photo, and all of them once the album closes, are let go.
TEST_F(CameraTest, TheAlbumReadsEachPhotoOnceAndLetsThemGo) {
    ASSERT_NE(StartPlayScreen(), nullptr);
    const uint32_t pixels[4] = {0xFFFF0000, 0xFF0000FF, 0xFF00FF00, 0xFFFFFFFF};
    for (int32_t slot = 1; slot <= PhotoStore::kSlots; ++slot) {
        const int32_t photo = PhotoStore::NewPhoto();
        ASSERT_TRUE(engine::WritePng(PhotoStore::FileOf(photo), 2, 2, pixels, 8));
        PhotoStore::Put(slot, photo);
    }
    gm()->OnClickAlbumButton();
    LetViewStart();
    auto* album = world().FindByName("Popup_Album")->GetComponent<AlbumController>();
    ASSERT_NE(album, nullptr);
    auto pictureIn = [this](int32_t slot) { return ImageOf(Node("Photo_" + std::to_string(slot)))->sprite(); };
    std::vector<std::weak_ptr<const engine::Sprite>> first;
    for (int32_t slot = 1; slot <= PhotoStore::kSlots; ++slot) first.push_back(pictureIn(slot));
    for (int tap = 0; tap < 200; ++tap) album->OnClickFrame(1 + tap % PhotoStore::kSlots);
    for (int32_t slot = 1; slot <= PhotoStore::kSlots; ++slot)
        EXPECT_EQ(pictureIn(slot), first[slot - 1].lock()) << "slot " << slot << " was read again";
    album->OnClickFrame(3);
    album->OnClickButtonDelete();
    EXPECT_TRUE(first[2].expired()) << "the deleted photo is let go";
    album->Hide();
    Steps(2);
    for (const auto& picture : first) EXPECT_TRUE(picture.expired());
    PhotoStore::EraseFiles();
}

}  // namespace
