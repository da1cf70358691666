// A room view shows what its close-ups did: a lock opened, a case unlocked,
// an item taken, a cover lifted. Each case is a save as a close-up leaves it
// and what the room then shows, and what it no longer shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/UserData.h"
#include "tests/rooms/RoomFixture.h"

namespace roomtest {
namespace {

class ViewsFollowTest : public RoomTest {};

TEST_F(ViewsFollowTest, EachRoomShowsTheStateItsCloseUpsLeft) {
    struct Case {
        int room;
        std::vector<std::string> flags;
        std::vector<std::string> shown, hidden;
    };
    const Case cases[] = {
        // room 1: the pedestal's covers off, then its ring lit
        {1, {}, {}, {"PedestalButton1", "PedestalButton4", "PedestalRingLit"}},
        {1, {"UseItemBattery", "ButtonChange"}, {"PedestalButton1", "PedestalButton2", "PedestalButton3", "PedestalButton4"},
         {"PedestalRingLit"}},
        {1, {"ButtonChange", "FloorColorQuestClear", "QuestClearChange"}, {"PedestalButton1", "PedestalRingLit"}, {}},
        // room 2: the shelf's glass and gun; the item machine's monitor, door and tray
        {2, {}, {"Safe1"}, {"Safe2", "Safe3", "MachineTray", "MachineMonitorKey", "MachineMonitorStonePlate"}},
        {2, {"BedQuestClear"}, {"Safe2"}, {"Safe1", "Safe3"}},
        {2, {"BedQuestClear", "GetItemLaserGun"}, {"Safe3"}, {"Safe1", "Safe2"}},
        {2, {"UseItemKeyPanel"}, {"MachineMonitorKey", "MachineTray"}, {"MachineIron", "MachineKey"}},
        {2, {"UseItemKeyPanel", "UseItemIron"}, {"MachineMonitorKey", "MachineTray", "MachineIron"}, {"MachineKey"}},
        {2, {"UseItemKeyPanel", "UseItemIron", "KeyCompleted"}, {"MachineTray", "MachineKey"},
         {"MachineMonitorKey", "MachineIron"}},
        {2, {"UseItemKeyPanel", "UseItemIron", "KeyCompleted", "GetItemShowcaseKey"}, {},
         {"MachineTray", "MachineKey", "MachineMonitorKey"}},
        {2, {"GetItemShowcaseKey", "UseItemStonePlatePanel"}, {"MachineMonitorStonePlate", "MachineTray"},
         {"MachineMonitorKey", "MachineStonePlate"}},
        {2, {"GetItemShowcaseKey", "UseItemStonePlatePanel", "UseItemMeteorite", "StonePlateCompleted"},
         {"MachineTray", "MachineStonePlate"}, {"MachineMonitorStonePlate", "MachineMeteorite"}},
        // room 3: the kana lock's lamp, the showcase unlocked, then emptied
        {3, {}, {"Showcase1"}, {"DoorLeftLampOn", "ShowcaseOpen", "Showcase2"}},
        {3, {"ExperimentQuestClear"}, {"DoorLeftLampOn"}, {}},
        {3, {"UseItemShowcaseKey"}, {"ShowcaseOpen"}, {"Showcase1", "Showcase2"}},
        {3, {"UseItemShowcaseKey", "GetItemStonePlate"}, {"Showcase2"}, {"Showcase1", "ShowcaseOpen"}},
        // room 5: the tool box open on the screwdriver, then empty
        {5, {}, {"ToolBoxShut"}, {"ToolBoxOpen", "ToolBoxEmpty"}},
        {5, {"ToolBoxDoorOpen"}, {"ToolBoxOpen"}, {"ToolBoxShut", "ToolBoxEmpty"}},
        {5, {"ToolBoxDoorOpen", "GetItemDriver"}, {"ToolBoxEmpty"}, {"ToolBoxShut", "ToolBoxOpen"}},
        // room 6: the open hatch shows the telescope until it is taken
        {6, {"UseItemFloorDoorKey"}, {"FloorDoorOpen", "FloorDoorTelescope"}, {}},
        {6, {"UseItemFloorDoorKey", "GetItemTelescope"}, {"FloorDoorOpen"}, {"FloorDoorTelescope"}},
        // room 7: the warm bun behind the microwave's glass until it is taken
        {7, {"UseItemButton", "UseItemMeatBun"}, {"MicrowaveButton", "MicrowaveMeatBun"}, {}},
        {7, {"UseItemButton", "UseItemMeatBun", "GetItemHotMeatBun"}, {"MicrowaveButton"}, {"MicrowaveMeatBun"}},
        // room 10: the console's key bare once its cover is gone, then taken
        {10, {}, {}, {"ConsoleKey", "ConsoleEmpty"}},
        {10, {"KeyChangeAnimation"}, {"ConsoleKey"}, {"ConsoleEmpty"}},
        {10, {"KeyChangeAnimation", "GetItemFloorDoorKey"}, {"ConsoleEmpty"}, {"ConsoleKey"}},
    };
    for (const Case& c : cases) {
        std::string trace = "room " + std::to_string(c.room);
        for (const auto& flag : c.flags) trace += " " + flag;
        SCOPED_TRACE(trace);
        FreshSave(c.flags);
        Restart(c.room);
        ASSERT_EQ(RoomShown(), c.room);
        for (const auto& name : c.shown) EXPECT_TRUE(Active(name)) << name;
        for (const auto& name : c.hidden) EXPECT_FALSE(Active(name)) << name;
    }
}

// The pedestal in the room shows each button in the colour it was left at
// in the close-up, through the close-up's own taps.
TEST_F(ViewsFollowTest, ThePedestalShowsTheColoursSetInItsCloseUp) {
    UserData::SetFlag("UseItemBattery", true);
    UserData::SetFlag("ButtonChange", true);
    StartIn(1);
    OpenDetail("ControlPanelR1");
    TapAndWait("Button1");  // 1 -> 2
    TapAndWait("Button1");  // 2 -> 3
    TapAndWait("Button3");  // 1 -> 2
    TapAndSettle("ButtonBatsu");
    ASSERT_EQ(DetailShown(), "");
    const int32_t values[] = {3, 1, 2, 1};
    for (int32_t button = 1; button <= 4; ++button)
        EXPECT_EQ(SpriteOf("Room/PedestalButton" + std::to_string(button)),
                  "DetailControlPanelR1_Button" + std::to_string(button) + "_" + std::to_string(values[button - 1]));
}

}  // namespace
}  // namespace roomtest
