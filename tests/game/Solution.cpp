/*
 * Holds the walkthrough as four constant tables (steps, stretches, ways between rooms, rooms
 * covered) plus one lookup from a step's flag to its index. The flags tie the tables together: a
 * step's done flag is what a stretch names as its start or end and what a way names as its
 * condition, so renaming a flag means changing it in each table that uses it. The order of the
 * steps carries meaning, since a step counts on the items, flags and opened ways that earlier ones
 * leave. Each table is built on the first call of its function and never changes afterwards.
 */
#include "tests/game/Solution.h"

namespace gametest {

namespace {
// Item numbers of the bag (the item table).
enum : int32_t {
    // These numbers go straight into a step's item and a stretch's bag. Counting starts at 1
    // because 0 in a step means that no item is selected.
    kBattery = 1, kAntenna = 2, kKeyBlueprint = 3, kIron = 4, kShowcaseKey = 5, kStonePlateSun = 6,
    // The meat bun is two items: 7 goes into the microwave, and 8, taken out of it, is the one
    // served on the table. The three stone plates 6, 11 and 19 differ as well and fit the left,
    // right and centre sub-engines in that order, so one cannot stand in for another.
    kColdMeatBun = 7, kWarmMeatBun = 8, kLaserGun = 9, kSaturn = 10, kStonePlateCorridor = 11,
    // Both blueprints go into the same CardWindow of room 2's machine, each with its own material:
    // 3 with the iron (4) for the showcase key, 16 with the meteorite (18) for the third stone
    // plate.
    kFloorDoorKey = 12, kTelescope = 13, kScrewdriver = 14, kLever = 15, kStonePlateBlueprint = 16,
    // No step selects the memo. It appears only in the bags of the stretches, as something the
    // player carries by then.
    kBlackLight = 17, kMeteorite = 18, kStonePlateMachine = 19, kButton = 20, kMemo = 21,
};

// Builds a puzzle whose cells run through a range of values and wrap round at its end. The answer
// lists the cells from 1 up, so {3, 1, 5, 4} with the prefix "Button" means Button1 at 3 through
// Button4 at 4, and the first value is read back from the save key with 1 appended. With a range
// of 1 to 5, a cell showing 4 reaches 3 in four taps: 5, 1, 2, 3. An answer outside first to last
// could never be reached.
Puzzle Cycling(std::string saveKey, std::string cellPrefix, std::vector<int32_t> answer, int32_t first, int32_t last) {
    // Designated initialisers must follow the order in which Puzzle declares its fields. onOff is
    // not named and so stays false; the safe's grid, whose cells are only on or off, is therefore
    // written out as a Puzzle in the table.
    return {.saveKey = std::move(saveKey), .cellPrefix = std::move(cellPrefix), .answer = std::move(answer),
            .firstValue = first, .lastValue = last};
}
}  // namespace

// The steps in playing order; a step's position is also the index that StepIndex returns. A step
// in a new room must come after the one whose flag opens the way there: ButtonPush before anything
// in room 3, ExperimentQuestClear before room 2, UseItemStonePlate1 before room 7. Two steps, the
// planet and the wall mark, have no done flag and name the node that shows the clue instead.
const std::vector<Step>& SolutionSteps() {
    // To read an entry, take the floor's colours: in room 1 tap ControlPanel, bring Button1 to
    // Button4 to 3, 1, 5 and 4, tap ButtonOK, let 2.5 seconds pass, then expect
    // FloorColorQuestClear. The safe's grid and the back door's sliders have no taps after the
    // puzzle, so their flag has to come from setting the cells alone. A name repeated in a list is
    // a further tap, as with DoorRight or the five lever pulls, whose order is the answer.
    static const std::vector<Step> steps = {
        // Room 1: the bag by the crates, the pedestal and the floor's colours.
        {.what = "take the cold meat bun", .room = 1, .open = {"PlasticBag"}, .taps = {"MeatBun"}, .done = "GetItemMeatBun"},
        {.what = "move the tissue", .room = 1, .open = {"PlasticBag"}, .taps = {"Tissue"}, .done = "OnClickTissue"},
        // The tissue is back in place at every visit: moved again, the battery under it shows.
        {.what = "take the battery", .room = 1, .open = {"PlasticBag"}, .taps = {"Tissue", "Battery"},
         .done = "GetItemBattery"},
        {.what = "put the battery into the pedestal", .room = 1, .open = {"ControlPanel"}, .item = kBattery,
         .taps = {"Battery1"}, .done = "UseItemBattery", .wait = 1.3},
        {.what = "set the floor's colours", .room = 1, .open = {"ControlPanel"},
         .puzzle = Cycling("FloorColorQuestNumber", "Button", {3, 1, 5, 4}, 1, 5), .taps = {"ButtonOK"},
         .done = "FloorColorQuestClear", .wait = 2.5},
        {.what = "switch the power on", .room = 1, .open = {"ControlPanel"}, .taps = {"PowerSwitchOFF"},
         .done = "ButtonPush"},
        // Room 3, then room 4's monitor.
        {.what = "take the key blueprint", .room = 3, .open = {"ControlPanel"}, .taps = {"Door", "KeyPanel"},
         .done = "GetItemKeyPanel"},
        {.what = "take the antenna", .room = 3, .open = {"ObjectRight"}, .taps = {"Antenna"}, .done = "GetItemAntenna"},
        {.what = "plug the antenna into the monitor", .room = 4, .open = {"ControlPanel"}, .item = kAntenna,
         .taps = {"MonitorHole"}, .done = "UseItemAntenna", .wait = 1.3},
        {.what = "open the left door's kana lock", .room = 3, .open = {"DoorLeft"},
         .puzzle = Cycling("ExperimentQuestNumber", "Panel", {8, 6, 2, 5, 7}, 1, 9), .taps = {"ButtonOK"},
         .done = "ExperimentQuestClear"},
        // Room 2: the key from the item machine, for room 3's showcase.
        {.what = "take the iron from the tray", .room = 2, .open = {"Iron"}, .taps = {"Iron"}, .done = "GetItemIron"},
        {.what = "insert the key blueprint", .room = 2, .open = {"ItemMachine"}, .item = kKeyBlueprint,
         .taps = {"CardWindow"}, .done = "UseItemKeyPanel", .wait = 1},
        {.what = "put the iron into the machine", .room = 2, .open = {"ItemMachine"}, .item = kIron,
         .taps = {"ItemPlace"}, .done = "KeyCompleted", .wait = 5},
        {.what = "take the key", .room = 2, .open = {"ItemMachine"}, .taps = {"Key"}, .done = "GetItemShowcaseKey"},
        {.what = "open the showcase", .room = 3, .open = {"Showcase"}, .item = kShowcaseKey, .taps = {"CaseKey"},
         .done = "UseItemShowcaseKey"},
        {.what = "take the stone plate from the showcase", .room = 3, .open = {"Showcase", "CaseOpen"},
         .taps = {"StonePlate"}, .done = "GetItemStonePlate"},
        {.what = "set the sun plate into the left sub-engine", .room = 4, .open = {"SubEngineLeft"},
         .item = kStonePlateSun, .taps = {"Hole"}, .done = "UseItemStonePlate1", .wait = 2},
        // Up to the dining room and its microwave.
        {.what = "visit the dining room", .room = 7, .done = "FirstVisitR7"},
        {.what = "take the button", .room = 2, .taps = {"Button"}, .done = "GetItemButton"},
        {.what = "fit the button to the microwave", .room = 7, .open = {"Microwave"}, .item = kButton,
         .taps = {"Button1"}, .done = "UseItemButton"},
        {.what = "warm the meat bun", .room = 7, .open = {"Microwave"}, .item = kColdMeatBun,
         .taps = {"DoorClose", "MeatBunCollider"}, .done = "UseItemMeatBun", .wait = 4.5},
        {.what = "take the warm meat bun", .room = 7, .open = {"Microwave"}, .taps = {"MeatBun3"},
         .done = "GetItemHotMeatBun"},
        {.what = "serve the warm meat bun", .room = 7, .open = {"TableCenter"}, .item = kWarmMeatBun,
         .taps = {"MeatBunCollider"}, .done = "UseItemHotMeatBun"},
        // The safe's bed puzzle, the laser gun and the Saturn.
        {.what = "solve the safe's 3 x 3 grid", .room = 2, .open = {"Safe", "Quest1"},
         .puzzle = Puzzle{.saveKey = "BedQuestAnswer", .cellPrefix = "Button", .answer = {1, 0, 1, 0, 1, 0, 0, 1, 1},
                          .onOff = true},
         .done = "BedQuestClear"},
        {.what = "take the laser gun", .room = 2, .open = {"Safe"}, .taps = {"LaserGun"}, .done = "GetItemLaserGun"},
        {.what = "shoot the Saturn's chain", .room = 6, .item = kLaserGun, .taps = {"Chain"}, .done = "UseItemLaserGun",
         .wait = 1},
        {.what = "take the Saturn", .room = 6, .taps = {"Saturn"}, .done = "GetItemSaturn"},
        // The corridor's Saturn stand and the second stone plate, for the warp to the cockpit.
        {.what = "set the Saturn as the third dial", .room = 8, .open = {"ControlPanel", "PanelTop"}, .item = kSaturn,
         .taps = {"Hole"}, .done = "UseItemSaturn"},
        {.what = "turn the dials like the dishes", .room = 8, .open = {"ControlPanel", "PanelTop"},
         .puzzle = Cycling("SaturnQuestNumber", "Dial", {4, 1, 2, 3}, 1, 4), .taps = {"ButtonOK"},
         .done = "SaturnQuestClear", .wait = 1},
        {.what = "take the stone plate under the stand", .room = 8, .open = {"ControlPanel"}, .taps = {"StonePlate"},
         .done = "GetItemStonePlate2"},
        {.what = "set the corridor's plate into the right sub-engine", .room = 4, .open = {"SubEngineRight"},
         .item = kStonePlateCorridor, .taps = {"Hole"}, .done = "UseItemStonePlate2", .wait = 2},
        // The cockpit's key, the floor hatch and the telescope.
        {.what = "tap the key's cover away", .room = 10, .open = {"Monitor"}, .taps = {"Key1"},
         .done = "KeyChangeAnimation", .wait = 2.2},
        {.what = "take the floor door's key", .room = 10, .open = {"Monitor"}, .taps = {"Key2"},
         .done = "GetItemFloorDoorKey"},
        {.what = "open the floor hatch", .room = 6, .open = {"FloorDoor"}, .item = kFloorDoorKey, .taps = {"DoorClose"},
         .done = "UseItemFloorDoorKey"},
        {.what = "take the telescope", .room = 6, .open = {"FloorDoor"}, .taps = {"Telescope"}, .done = "GetItemTelescope"},
        {.what = "set the telescope on its stand", .room = 6, .open = {"WindowRight"}, .item = kTelescope,
         .taps = {"Stand"}, .done = "UseItemTelescope"},
        {.what = "look at the planet", .room = 6, .open = {"WindowRight", "Window"}, .shows = "Planet"},
        // The power room's mystery circle, the treasure room behind it, the lever.
        {.what = "spell the planet's letters on the mystery circle", .room = 4, .open = {"QuestPanelCollider"},
         .puzzle = Cycling("MisteryCircleQuestNumber", "Panel", {8, 3, 6}, 1, 8), .taps = {"ButtonOK"},
         .done = "MisteryCircleQuestClear"},
        {.what = "open the tool box", .room = 5, .open = {"ToolBox1"}, .taps = {"DoorClose"}, .done = "ToolBoxDoorOpen"},
        {.what = "take the screwdriver", .room = 5, .open = {"ToolBox1"}, .taps = {"Driver"}, .done = "GetItemDriver"},
        {.what = "take the memo from the mouse", .room = 5, .taps = {"Mouse1"}, .done = "GetItemMemo"},
        {.what = "unscrew the mystery circle with the cross-head blade", .room = 4, .open = {"QuestPanelCollider"},
         .item = kScrewdriver, .blade = Blade::CrossHead, .taps = {"ScrewTop"}, .done = "UseItemDriverPlus"},
        {.what = "lift the mystery circle's panel off", .room = 4, .open = {"QuestPanelCollider"},
         .taps = {"QuestBaseCollider"}, .done = "OnClickQuestPanel"},
        {.what = "unscrew the reactor's cover with the slotted blade", .room = 4, .open = {"MainEngine"},
         .item = kScrewdriver, .blade = Blade::Slotted, .taps = {"Lever1"}, .done = "UseItemDriverMinus"},
        {.what = "take the reactor's cover off", .room = 4, .open = {"MainEngine"}, .taps = {"Lever2"},
         .done = "OnClickMainEnginePlate"},
        {.what = "take the lever", .room = 4, .open = {"MainEngine"}, .taps = {"Lever3"}, .done = "GetItemLever"},
        {.what = "set the lever into its socket", .room = 4, .open = {"QuestPanelCollider"}, .item = kLever,
         .taps = {"LeverHole1"}, .done = "UseItemLever"},
        {.what = "pull the lever: gravity off", .room = 4, .open = {"QuestPanelCollider"}, .taps = {"LeverHole2"},
         .done = "OnClickLever"},
        {.what = "take the floating stone-plate blueprint", .room = 5, .taps = {"StonePlatePanel"},
         .done = "GetItemStonePlatePanel"},
        // The corridor's two locks, the hangar's black light, the cockpit's levers.
        {.what = "enter the memo's code", .room = 8, .open = {"ControlPanel", "Monitor"},
         .puzzle = Cycling("MemoQuestNumber", "Panel", {9, 4, 1, 3}, 0, 9), .taps = {"ButtonOK"},
         .done = "MemoQuestClear"},
        {.what = "set the back door's sliders like the animals", .room = 8, .open = {"BackDoor"},
         .puzzle = Cycling("BackDoorQuestNumber", "Button", {3, 5, 2, 4}, 1, 5), .done = "BackDoorQuestClear"},
        {.what = "take the black light from the right bay", .room = 9, .open = {"DoorRight", "DoorRight"},
         .taps = {"BlackLight"}, .done = "GetItemBlackLight"},
        {.what = "light the storage room's wall mark", .room = 1, .open = {"MarkWall"}, .item = kBlackLight,
         .taps = {"Mark"}, .shows = "Shine"},
        {.what = "pull the levers as the wall mark shows", .room = 10, .open = {"Monitor"},
         .taps = {"Lever2", "Lever1", "Lever1", "Lever2", "Lever1"}, .done = "BlackLightQuestClear", .wait = 1},
        {.what = "take the meteorite", .room = 10, .taps = {"Meteorite2"}, .done = "GetItemMeteorite"},
        // The third stone plate from the machine, the barrier, the capsule, the escape.
        {.what = "insert the stone-plate blueprint", .room = 2, .open = {"ItemMachine"}, .item = kStonePlateBlueprint,
         .taps = {"CardWindow"}, .done = "UseItemStonePlatePanel", .wait = 1},
        {.what = "put the meteorite into the machine", .room = 2, .open = {"ItemMachine"}, .item = kMeteorite,
         .taps = {"ItemPlace"}, .done = "StonePlateCompleted", .wait = 5},
        {.what = "take the third stone plate", .room = 2, .open = {"ItemMachine"}, .taps = {"StonePlate"},
         .done = "GetItemStonePlate3"},
        {.what = "set the third plate into the centre sub-engine", .room = 4, .open = {"SubEngineCenter"},
         .item = kStonePlateMachine, .taps = {"Hole"}, .done = "UseItemStonePlate3", .wait = 2},
        {.what = "open the capsule with the rocket's word", .room = 2, .open = {"Capsule2Quest"},
         .puzzle = Cycling("CapsuleQuestNumber", "Panel", {4, 2, 5, 7}, 1, 9), .taps = {"ButtonOK"},
         .done = "CapsuleQuestClear"},
        {.what = "escape in the pod", .room = 9, .open = {"DoorCenter", "DoorCenter"}, .taps = {"EscapePod"},
         .done = "GameClear"},
    };
    return steps;
}

// Both ends are included and are given by flag rather than by index, so inserting steps elsewhere
// does not shift a stretch. UseItemButton to UseItemHotMeatBun, for example, covers indices 19 to
// 22. The bag must hold what the steps use but do not pick up themselves: the button and the cold
// bun are listed there, while the warm bun is taken on the way. It may also hold things that are
// merely carried, such as the memo.
const std::vector<Stretch>& SolutionStretches() {
    // The fields are first flag, last flag and bag. The inner braces list item numbers, so
    // {kColdMeatBun} is a bag with the single item 7, not one of seven entries, and {} is an empty
    // bag.
    static const std::vector<Stretch> stretches = {
        {"FirstVisitR7", "FirstVisitR7", {kColdMeatBun}},
        {"UseItemButton", "UseItemHotMeatBun", {kButton, kColdMeatBun}},
        {"UseItemLaserGun", "GetItemSaturn", {kLaserGun}},
        {"UseItemSaturn", "GetItemStonePlate2", {kSaturn}},
        {"KeyChangeAnimation", "GetItemFloorDoorKey", {}},
        {"UseItemFloorDoorKey", "UseItemTelescope", {kFloorDoorKey}},
        {"MemoQuestClear", "GetItemBlackLight", {kMemo, kStonePlateBlueprint}},
        {"BlackLightQuestClear", "GetItemMeteorite", {kMemo, kStonePlateBlueprint, kBlackLight}},
        {"GameClear", "GameClear", {kMemo}},
    };
    return stretches;
}

// Searches from the front and returns the first match, so done flags have to be unique.
// "GetItemMeatBun" gives 0 and "FirstVisitR7" gives 17. An empty string matches the first step
// without a flag, the look at the planet, so it does not identify a step.
size_t StepIndex(const std::string& doneFlag) {
    for (size_t i = 0; i < SolutionSteps().size(); ++i)
        if (SolutionSteps()[i].done == doneFlag) return i;
    // An unknown or misspelt flag gives the number of steps, one past the last valid index.
    // Compare the result with the size before indexing the steps with it.
    return SolutionSteps().size();
}

// Each entry goes one way only, and the way back is an entry of its own: 1 to 3 waits for
// ButtonPush, while 3 to 1 is free. Going from room 1 to room 6 takes three entries, through rooms
// 3 and 7. The ways back towards room 3 need no flag, so a player deep in the map can return to it
// whatever has been solved.
const std::vector<Way>& SolutionWays() {
    // Every condition here is the done flag of a step. Tap names are only meaningful together with
    // the room they start from: WarpAreaRight leads to room 1 from room 3, but to room 3 from room
    // 7.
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
        {.from = 8, .to = 9, .taps = {"BackDoorOpen"}, .needs = "BackDoorQuestClear"},
        {.from = 10, .to = 7, .taps = {"WarpArea"}},
        // The down button of the rooms that have one.
        {.from = 2, .to = 3, .taps = {"DownButton"}},
        {.from = 4, .to = 3, .taps = {"DownButton"}},
        {.from = 5, .to = 4, .taps = {"DownButton"}},
        {.from = 6, .to = 7, .taps = {"DownButton"}},
        {.from = 8, .to = 7, .taps = {"DownButton"}},
        {.from = 9, .to = 8, .taps = {"DownButton"}},
    };
    return ways;
}

// The set holds all the rooms that the steps and ways mention, so none of the current steps stops
// the solver for its room number. A step added in a room outside it would, until that number is
// listed here.
const std::set<int32_t>& RoomsCovered() {
    // The rooms whose steps above have been played against the built room.
    static const std::set<int32_t> rooms = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    return rooms;
}

}  // namespace gametest
