#include "tests/game/Solution.h"

namespace gametest {

namespace {
// Item numbers of the bag (the item table).
constexpr int32_t kBattery = 1;
constexpr int32_t kShowcaseKey = 5;
}  // namespace

const std::vector<Step>& SolutionSteps() {
    static const std::vector<Step> steps = {
        // Room 1, the storage room.
        {.what = "take the cold meat bun", .room = 1, .open = {"PlasticBag"}, .taps = {"MeatBun"}, .done = "GetItemMeatBun"},
        {.what = "move the tissue", .room = 1, .open = {"PlasticBag"}, .taps = {"Tissue"}, .done = "OnClickTissue"},
        // The tissue is back in place at every visit: moved again, the battery under it shows.
        {.what = "take the battery", .room = 1, .open = {"PlasticBag"}, .taps = {"Tissue", "Battery"},
         .done = "GetItemBattery"},
        {.what = "put the battery into the pedestal", .room = 1, .open = {"ControlPanel"}, .item = kBattery,
         .taps = {"Battery1"}, .done = "UseItemBattery", .wait = 1.3},
        {.what = "set the floor's colours", .room = 1, .open = {"ControlPanel"},
         .puzzle = Puzzle{.saveKey = "FloorColorQuestNumber", .cellPrefix = "Button", .answer = {3, 1, 5, 4},
                          .lastValue = 5},
         .taps = {"ButtonOK"}, .done = "FloorColorQuestClear", .wait = 2.5},
        {.what = "switch the power on", .room = 1, .open = {"ControlPanel"}, .taps = {"PowerSwitchOFF"},
         .done = "ButtonPush"},
        // Room 3, the entrance hall.
        {.what = "take the key blueprint", .room = 3, .open = {"ControlPanel"}, .taps = {"Door", "KeyPanel"},
         .done = "GetItemKeyPanel"},
        {.what = "take the antenna", .room = 3, .open = {"ObjectRight"}, .taps = {"Antenna"}, .done = "GetItemAntenna"},
        {.what = "open the left door's kana lock", .room = 3, .open = {"DoorLeft"},
         .puzzle = Puzzle{.saveKey = "ExperimentQuestNumber", .cellPrefix = "Panel", .answer = {8, 6, 2, 5, 7},
                          .lastValue = 9},
         .taps = {"ButtonOK"}, .done = "ExperimentQuestClear"},
        // Room 2, the laboratory.
        {.what = "take the iron from the tray", .room = 2, .open = {"Iron"}, .taps = {"Iron"}, .done = "GetItemIron"},
        // Room 3 again, once the item machine has made the key.
        {.what = "open the showcase", .room = 3, .open = {"Showcase"}, .item = kShowcaseKey, .taps = {"CaseKey"},
         .done = "UseItemShowcaseKey"},
        {.what = "take the stone plate from the showcase", .room = 3, .open = {"Showcase", "CaseOpen"},
         .taps = {"StonePlate"}, .done = "GetItemStonePlate"},
    };
    return steps;
}

const std::vector<Way>& SolutionWays() {
    static const std::vector<Way> ways = {
        {.from = 1, .to = 3, .taps = {"FloorSmallCircle2"}, .needs = "ButtonPush"},
        {.from = 3, .to = 1, .taps = {"WarpAreaRight"}},
        {.from = 3, .to = 2, .taps = {"DoorLeft"}, .needs = "ExperimentQuestClear"},
        {.from = 3, .to = 4, .taps = {"DoorRight"}},
        {.from = 3, .to = 7, .taps = {"WarpAreaLeft2"}, .needs = "UseItemStonePlate1"},
        // The down button of the rooms that have one.
        {.from = 2, .to = 3, .taps = {"DownButton"}},
        {.from = 4, .to = 3, .taps = {"DownButton"}},
        {.from = 5, .to = 4, .taps = {"DownButton"}},
        {.from = 6, .to = 7, .taps = {"DownButton"}},
        {.from = 8, .to = 7, .taps = {"DownButton"}},
        {.from = 10, .to = 7, .taps = {"DownButton"}},
        {.from = 9, .to = 8, .taps = {"DownButton"}},
    };
    return ways;
}

}  // namespace gametest
