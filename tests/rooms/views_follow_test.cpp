// A room view shows what its close-ups did: a lock opened, a case unlocked,
// an item taken, a cover lifted. Each case is a save as a close-up leaves it
// and what the room then shows, and what it no longer shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
}  // namespace roomtest
