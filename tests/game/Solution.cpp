#include "tests/game/Solution.h"

namespace gametest {

namespace {
// Item numbers of the bag (the item table).
constexpr int32_t kBattery = 1;
constexpr int32_t kAntenna = 2;
constexpr int32_t kKeyBlueprint = 3;
constexpr int32_t kIron = 4;
constexpr int32_t kShowcaseKey = 5;
constexpr int32_t kStonePlate = 6;
constexpr int32_t kColdMeatBun = 7;
constexpr int32_t kWarmMeatBun = 8;
constexpr int32_t kLaserGun = 9;
constexpr int32_t kSaturn = 10;
constexpr int32_t kStonePlate2 = 11;
constexpr int32_t kFloorDoorKey = 12;
constexpr int32_t kTelescope = 13;
constexpr int32_t kScrewdriver = 14;
constexpr int32_t kLever = 15;
constexpr int32_t kStonePlateBlueprint = 16;
constexpr int32_t kMeteorite = 18;
constexpr int32_t kStonePlate3 = 19;
constexpr int32_t kButton = 20;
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
        {.what = "put the key blueprint into the item machine", .room = 2, .open = {"ItemMachine"},
         .item = kKeyBlueprint, .taps = {"CardWindow"}, .done = "UseItemKeyPanel", .wait = 1.1},
        {.what = "put the iron onto the machine's tray", .room = 2, .open = {"ItemMachine"}, .item = kIron,
         .taps = {"ItemPlace"}, .done = "KeyCompleted", .wait = 4.6},
        {.what = "take the key the machine made", .room = 2, .open = {"ItemMachine"}, .taps = {"Key"},
         .done = "GetItemShowcaseKey"},
        // Room 4, the power room.
        {.what = "plug the antenna into the monitor", .room = 4, .open = {"ControlPanel"}, .item = kAntenna,
         .taps = {"MonitorHole"}, .done = "UseItemAntenna", .wait = 1.3},
        // Room 3 again, once the item machine has made the key.
        {.what = "open the showcase", .room = 3, .open = {"Showcase"}, .item = kShowcaseKey, .taps = {"CaseKey"},
         .done = "UseItemShowcaseKey"},
        {.what = "take the stone plate from the showcase", .room = 3, .open = {"Showcase", "CaseOpen"},
         .taps = {"StonePlate"}, .done = "GetItemStonePlate"},
        {.what = "set the sun's stone plate into the left sub-engine", .room = 4, .open = {"SubEngineLeft"},
         .item = kStonePlate, .taps = {"Hole"}, .done = "UseItemStonePlate1", .wait = 2.1},
        // Up to the dining room; the aliens gather in the laboratory.
        {.what = "go up to the dining room", .room = 7, .done = "FirstVisitR7"},
        {.what = "take the button from the laboratory's floor", .room = 2, .taps = {"Button"}, .done = "GetItemButton"},
        {.what = "fit the button into the microwave", .room = 7, .open = {"Microwave"}, .item = kButton,
         .taps = {"Button1"}, .done = "UseItemButton"},
        {.what = "warm the meat bun", .room = 7, .open = {"Microwave"}, .item = kColdMeatBun,
         .taps = {"DoorClose", "MeatBunCollider"}, .done = "UseItemMeatBun", .wait = 4.5},
        {.what = "take the warm meat bun", .room = 7, .open = {"Microwave"}, .taps = {"MeatBun3"},
         .done = "GetItemHotMeatBun"},
        {.what = "serve the warm meat bun", .room = 7, .open = {"TableCenter"}, .item = kWarmMeatBun,
         .taps = {"MeatBunCollider"}, .done = "UseItemHotMeatBun"},
        // The laboratory's shelf and the bedroom's Saturn.
        {.what = "set the bed's pattern on the shelf's grid", .room = 2, .open = {"Safe", "Quest1"},
         .puzzle = Puzzle{.saveKey = "BedQuestAnswer", .cellPrefix = "Button", .answer = {1, 0, 1, 0, 1, 0, 0, 1, 1},
                          .onOff = true},
         .done = "BedQuestClear"},
        {.what = "take the laser gun", .room = 2, .open = {"Safe"}, .taps = {"LaserGun"}, .done = "GetItemLaserGun"},
        {.what = "shoot the Saturn's chain", .room = 6, .item = kLaserGun, .taps = {"Chain"}, .done = "UseItemLaserGun",
         .wait = 0.6},
        {.what = "take the Saturn", .room = 6, .taps = {"Saturn"}, .done = "GetItemSaturn"},
        // The corridor's Saturn stand gives the second stone plate.
        {.what = "set the Saturn into the stand", .room = 8, .open = {"ControlPanel", "PanelTop"}, .item = kSaturn,
         .taps = {"Hole"}, .done = "UseItemSaturn"},
        {.what = "turn the Saturn dials like the dishes", .room = 8, .open = {"ControlPanel", "PanelTop"},
         .puzzle = Puzzle{.saveKey = "SaturnQuestNumber", .cellPrefix = "Dial", .answer = {4, 1, 2, 3}, .lastValue = 4},
         .taps = {"ButtonOK"}, .done = "SaturnQuestClear"},
        {.what = "take the moon's stone plate", .room = 8, .open = {"ControlPanel"}, .taps = {"StonePlate"},
         .done = "GetItemStonePlate2"},
        {.what = "set the moon's stone plate into the right sub-engine", .room = 4, .open = {"SubEngineRight"},
         .item = kStonePlate2, .taps = {"Hole"}, .done = "UseItemStonePlate2", .wait = 2.1},
        // The cockpit's key, the bedroom's telescope and the planet's letters.
        {.what = "uncover the key between the levers", .room = 10, .open = {"Monitor"}, .taps = {"Key1"},
         .done = "KeyChangeAnimation", .wait = 2.1},
        {.what = "take the floor hatch's key", .room = 10, .open = {"Monitor"}, .taps = {"Key2"},
         .done = "GetItemFloorDoorKey"},
        {.what = "open the floor hatch", .room = 6, .open = {"FloorDoor"}, .item = kFloorDoorKey, .taps = {"DoorClose"},
         .done = "UseItemFloorDoorKey"},
        {.what = "take the telescope", .room = 6, .open = {"FloorDoor"}, .taps = {"Telescope"}, .done = "GetItemTelescope"},
        {.what = "set the telescope on its stand", .room = 6, .open = {"WindowRight"}, .item = kTelescope,
         .taps = {"Stand"}, .done = "UseItemTelescope"},
        {.what = "spell the planet's letters on the mystery circle", .room = 4, .open = {"QuestPanelCollider"},
         .puzzle = Puzzle{.saveKey = "MisteryCircleQuestNumber", .cellPrefix = "Panel", .answer = {8, 3, 6},
                          .lastValue = 8},
         .taps = {"ButtonOK"}, .done = "MisteryCircleQuestClear"},
        // The treasure room's screwdriver opens the circle and the engine.
        {.what = "open the tool box", .room = 5, .open = {"ToolBox1"}, .taps = {"DoorClose"}, .done = "ToolBoxDoorOpen"},
        {.what = "take the screwdriver", .room = 5, .open = {"ToolBox1"}, .taps = {"Driver"},
         .done = "GetItemDriver"},
        {.what = "unscrew the mystery circle with the plus blade", .room = 4, .open = {"QuestPanelCollider"},
         .item = kScrewdriver, .taps = {"ScrewTop"}, .done = "UseItemDriverPlus"},
        {.what = "lift the circle panel off", .room = 4, .open = {"QuestPanelCollider"}, .taps = {"QuestBaseCollider"},
         .done = "OnClickQuestPanel"},
        {.what = "switch the screwdriver to its minus blade", .room = 4, .item = kScrewdriver,
         .taps = {kSelectedSlot, "Item"}, .done = "DeriverMinus"},
        {.what = "unscrew the engine's cover with the minus blade", .room = 4, .open = {"MainEngine"},
         .item = kScrewdriver, .taps = {"Lever1"}, .done = "UseItemDriverMinus"},
        {.what = "lift the engine's cover", .room = 4, .open = {"MainEngine"}, .taps = {"Lever2"},
         .done = "OnClickMainEnginePlate"},
        {.what = "take the lever", .room = 4, .open = {"MainEngine"}, .taps = {"Lever3"}, .done = "GetItemLever"},
        {.what = "set the lever into the socket", .room = 4, .open = {"QuestPanelCollider"}, .item = kLever,
         .taps = {"LeverUp1"}, .done = "UseItemLever"},
        {.what = "pull the lever: no gravity in the treasure room", .room = 4, .open = {"QuestPanelCollider"},
         .taps = {"LeverUp2"}, .done = "OnClickLever"},
        {.what = "take the floating stone-plate blueprint", .room = 5, .taps = {"StonePlatePanel"},
         .done = "GetItemStonePlatePanel"},
        {.what = "take the mouse's memo", .room = 5, .taps = {"Mouse1"}, .done = "GetItemMemo"},
        // The corridor's two doors.
        {.what = "enter the memo's code on the corridor's monitor", .room = 8, .open = {"ControlPanel", "Monitor"},
         .puzzle = Puzzle{.saveKey = "MemoQuestNumber", .cellPrefix = "Panel", .answer = {9, 4, 1, 3}, .firstValue = 0,
                          .lastValue = 9},
         .taps = {"ButtonOK"}, .done = "MemoQuestClear"},
        {.what = "set the back door's sliders like the animals' buttons", .room = 8, .open = {"BackDoor"},
         .puzzle = Puzzle{.saveKey = "BackDoorQuestNumber", .cellPrefix = "Button", .answer = {3, 5, 2, 4},
                          .lastValue = 5},
         .done = "BackDoorQuestClear"},
        // The hangar's black light, the cockpit's levers and the meteorite.
        {.what = "take the black light from the right bay", .room = 9, .open = {"DoorRight", "DoorRight"},
         .taps = {"BlackLight"}, .done = "GetItemBlackLight"},
        {.what = "pull the cockpit's levers right, left, left, right, left", .room = 10, .open = {"Monitor"},
         .taps = {"Lever2", "Lever1", "Lever1", "Lever2", "Lever1"}, .done = "BlackLightQuestClear"},
        {.what = "take the meteorite", .room = 10, .taps = {"Meteorite2"}, .done = "GetItemMeteorite"},
        // The third stone plate, the barrier and the capsule.
        {.what = "put the stone-plate blueprint into the item machine", .room = 2, .open = {"ItemMachine"},
         .item = kStonePlateBlueprint, .taps = {"CardWindow"}, .done = "UseItemStonePlatePanel", .wait = 1.1},
        {.what = "put the meteorite onto the machine's tray", .room = 2, .open = {"ItemMachine"}, .item = kMeteorite,
         .taps = {"ItemPlace"}, .done = "StonePlateCompleted", .wait = 4.6},
        {.what = "take the stone plate the machine made", .room = 2, .open = {"ItemMachine"}, .taps = {"StonePlate"},
         .done = "GetItemStonePlate3"},
        {.what = "set the star's stone plate into the centre sub-engine", .room = 4, .open = {"SubEngineCenter"},
         .item = kStonePlate3, .taps = {"Hole"}, .done = "UseItemStonePlate3", .wait = 2.1},
        {.what = "spell the rocket's word on the capsule", .room = 2, .open = {"Capsule2Quest"},
         .puzzle = Puzzle{.saveKey = "CapsuleQuestNumber", .cellPrefix = "Panel", .answer = {4, 2, 5, 7}, .lastValue = 9},
         .taps = {"ButtonOK"}, .done = "CapsuleQuestClear"},
        {.what = "escape in the pod", .room = 9, .open = {"DoorCenter", "DoorCenter"}, .taps = {"EscapePod"},
         .done = "GameClear"},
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
        {.from = 4, .to = 5, .taps = {"Door"}, .needs = "MisteryCircleQuestClear"},
        {.from = 7, .to = 3, .taps = {"WarpAreaRight"}},
        {.from = 7, .to = 6, .taps = {"DoorLeft"}},
        {.from = 7, .to = 8, .taps = {"DoorRight"}},
        {.from = 7, .to = 10, .taps = {"WarpAreaLeft2"}, .needs = "UseItemStonePlate2"},
        {.from = 10, .to = 7, .taps = {"WarpArea"}},
        {.from = 8, .to = 9, .taps = {"BackDoorOpen"}, .needs = "BackDoorQuestClear"},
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
