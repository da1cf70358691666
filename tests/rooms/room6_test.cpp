// Room 6, the bedroom: the Saturn cut down with the laser gun, the floor
// hatch, the telescope stand and the view out of the window.
#include <gtest/gtest.h>

#include "engine/components/Graphic.h"
#include "frame/NodeParts.h"
#include "tests/rooms/RoomFixture.h"

namespace roomtest {
namespace {

// Follows two chains that meet at the window: the hatch opens with its key and gives the
// telescope, and the telescope on the stand turns the plain window into the view of the planet.
// The laser gun and the Saturn form a chain of their own, checked by position against the three
// constants below, both during the fall and after a restart. CloseDetail returns to the room
// between close-ups, and BackdropColour reads the colour behind the window view.
class Room6Test : public RoomTest {
protected:
    // Clears a popup before tapping the close button, and checks that no detail is left open.
    void CloseDetail() {
        gm()->HidePopup();
        TapAndSettle("ButtonBatsu");
        ASSERT_EQ(DetailShown(), "");
    }
    engine::Color BackdropColour() const { return GraphicOf(Node("DetailBase"))->color; }
};

const engine::Vec3 kHanging{186, 188, -14};
// The fall is straight down: only y changes, by 488, from 188 to -300.
const engine::Vec3 kFallen{186, -300, -14};
// Not the same as kFallen: a room built after the fall puts the Saturn at z -16, while the fall
// itself ends at z -14. Merging the two would break one of the checks.
const engine::Vec3 kLying{186, -300, -16};

TEST_F(Room6Test, ChainIgnoresEverythingButTheLaserGun) {
    StartIn(6);
    // Nothing selected, the hatch key and the telescope. The chain must stay silent for all three
    // and leave the items in the bag.
    for (int item : {0, 12, 13}) {
        SCOPED_TRACE(item);
        if (item) Select(item);
        else UserData::selectedItem = 0;
        TapAndWait("Chain");
        EXPECT_FALSE(UserData::GetFlag("UseItemLaserGun"));
        EXPECT_EQ(TapText(), "");
        EXPECT_EQ(Node("Saturn")->localPosition, kHanging);
    }
    TapAndWait("Saturn");
    EXPECT_FALSE(UserData::GetFlag("GetItemSaturn")) << "the hanging Saturn was taken";
    EXPECT_TRUE(InBag(12));
    EXPECT_TRUE(InBag(13));
}

TEST_F(Room6Test, LaserGunDropsTheSaturnWhichThenLiesOnTheFloor) {
    StartIn(6);
    Select(9);
    Tap("Chain");
    EXPECT_TRUE(UserData::GetFlag("UseItemLaserGun"));
    EXPECT_FALSE(InBag(9)) << "the laser gun is used up";
    EXPECT_TRUE(Playing("laser"));
    // With the animation lock on, the Saturn could not be tapped during its fall, which the next
    // test relies on.
    EXPECT_FALSE(UserData::isAnimation) << "the fall does not lock the room";
    // Two samples of one fall: at 0.25 seconds it must be strictly between the two ends, at 0.55
    // exactly at the lower one.
    Seconds(0.25);
    const engine::Vec3 midway = Node("Saturn")->localPosition;
    EXPECT_LT(midway.y, kHanging.y);
    EXPECT_GT(midway.y, kFallen.y);
    Seconds(0.3);
    EXPECT_EQ(Node("Saturn")->localPosition, kFallen);

    Restart(6);
    EXPECT_EQ(Node("Saturn")->localPosition, kLying) << "a later visit shows it on the floor at once";
    // Longer than the whole fall. A replay would show even when finished, as it would end at z -14
    // instead of -16.
    Seconds(0.6);
    EXPECT_EQ(Node("Saturn")->localPosition, kLying) << "the drop played again";
}

TEST_F(Room6Test, FallingSaturnCanBeTakenBeforeItLands) {
    StartIn(6);
    Select(9);
    Tap("Chain");
    // Still in the air: the fall is not over at 0.25 seconds.
    Seconds(0.2);
    Tap("Saturn");
    EXPECT_TRUE(UserData::GetFlag("GetItemSaturn"));
    EXPECT_TRUE(InBag(10));
    EXPECT_EQ(TapText(), "土星のオブジェを手に入れた");
    EXPECT_FALSE(Active("Saturn"));
    Restart(6);
    EXPECT_FALSE(Active("Saturn"));
}

TEST_F(Room6Test, FullBagKeepsTheSaturnAndTheTelescopeInPlace) {
    struct Case {
        std::string detail, node, flag, before;
    };
    // The last column is the flag that makes the thing reachable: the chain cut for the Saturn,
    // the hatch unlocked for the telescope.
    const Case cases[] = {
        {"", "Saturn", "GetItemSaturn", "UseItemLaserGun"},
        {"FloorDoor", "Telescope", "GetItemTelescope", "UseItemFloorDoorKey"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        UserData::SetFlag(c.before, true);
        Restart(6);
        // The loop restarts the room for each row, so the bag is filled only while ItemMax does
        // not already report it full.
        if (!UserData::GetFlag("ItemMax")) FillBag();
        if (!c.detail.empty()) OpenDetail(c.detail);
        TapAndWait(c.node);
        EXPECT_EQ(ViewUnder("Popup"), "Popup_ItemMax");
        EXPECT_FALSE(UserData::GetFlag(c.flag));
        EXPECT_TRUE(Active(c.node));
    }
}

TEST_F(Room6Test, HatchOpensOnlyWithTheCockpitKeyAndHoldsTheTelescope) {
    StartIn(6);
    TapAndSettle("FloorDoor");
    ASSERT_EQ(DetailShown(), "Detail_FloorDoor");
    EXPECT_FALSE(Active("Telescope"));
    for (int item : {0, 5}) {  // nothing, or the showcase's key
        SCOPED_TRACE(item);
        if (item) Select(item);
        else UserData::selectedItem = 0;
        TapAndWait("DoorClose");
        EXPECT_EQ(TapText(), "カギがかかっているようだ");
        EXPECT_FALSE(UserData::GetFlag("UseItemFloorDoorKey"));
        // A refusal keeps the selection, and with nothing selected it stays 0.
        EXPECT_EQ(UserData::selectedItem, item);
    }
    Select(12);
    Tap("DoorClose");
    EXPECT_TRUE(UserData::GetFlag("UseItemFloorDoorKey"));
    EXPECT_TRUE(Playing("key_open"));
    EXPECT_FALSE(InBag(12));
    EXPECT_TRUE(Active("DoorOpen"));
    // The telescope appears together with the open hatch, with no second tap in between; an
    // ASSERT, since the rest of the test needs it.
    ASSERT_TRUE(Active("Telescope"));
    Seconds(0.4);

    TapAndWait("Telescope");
    EXPECT_TRUE(InBag(13));
    EXPECT_EQ(TapText(), "望遠鏡を手に入れた");
    EXPECT_FALSE(Active("Telescope"));
    CloseDetail();
    OpenDetail("FloorDoor");
    EXPECT_TRUE(Active("DoorOpen"));
    EXPECT_FALSE(Active("Telescope"));
}

TEST_F(Room6Test, StandTakesTheTelescopeOnceAndTheWindowThenShowsThePlanet) {
    StartIn(6);
    TapAndSettle("WindowRight");
    ASSERT_EQ(DetailShown(), "Detail_Telescope");

    // Before: the plain window.
    TapAndSettle("Window");
    ASSERT_EQ(DetailShown(), "Detail_Planet");
    EXPECT_TRUE(Active("Window"));
    EXPECT_FALSE(Active("Planet"));
    // White leaves the window picture in its own colours; with the planet the backdrop turns
    // black.
    EXPECT_EQ(BackdropColour(), (engine::Color{1, 1, 1, 1}));
    CloseDetail();
    EXPECT_EQ(RoomShown(), 6) << "closing the window view returns to the room";

    // Closing the window view skipped the telescope view and went to the room, so the stand has to
    // be opened again.
    OpenDetail("Telescope");
    for (int item : {0, 12}) {
        SCOPED_TRACE(item);
        if (item) Select(item);
        else UserData::selectedItem = 0;
        TapAndWait("Stand");
        EXPECT_EQ(TapText(), "これでは見れない");
    }
    Select(13);
    Tap("Stand");
    EXPECT_TRUE(UserData::GetFlag("UseItemTelescope"));
    EXPECT_EQ(TapText(), "これでよし！");
    EXPECT_TRUE(Playing("board"));
    // The text and sound come with the tap; the bag and the telescope on the stand are looked at
    // only after this second.
    Seconds(1.05);
    EXPECT_FALSE(InBag(13));
    EXPECT_TRUE(Active("Telescope"));

    // A second tap does nothing, whatever is selected.
    gm()->HideTapText();
    // Item 12 is still in the bag from the refused try above and must not be used up by the filled
    // stand.
    TapAndWait("Stand");
    EXPECT_EQ(TapText(), "");
    EXPECT_TRUE(InBag(12));

    // The same tap as at the start of the test, now with UseItemTelescope set, gives the other
    // view.
    TapAndSettle("Window");
    EXPECT_TRUE(Active("Planet"));
    EXPECT_FALSE(Active("Window"));
    EXPECT_EQ(BackdropColour(), (engine::Color{0, 0, 0, 1}));
}

}  // namespace
}  // namespace roomtest
