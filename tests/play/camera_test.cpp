// The camera obeys the guards of the arrows (but not their lock): no photo is
// asked for while a popup is open, an animation runs or the screen fades.
// A photo asked for is of the room and detail layers only.
#include "engine/Snapshot.h"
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

}  // namespace
