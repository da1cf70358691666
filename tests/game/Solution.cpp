/*
 * Describes the whole playthrough as data: an ordered list of steps, named stretches of that list
 * with the bag they start with, and a directed graph of the ways between rooms. The tables depend
 * on each other through the save flags, since a stretch names its two ends by the done flags of
 * steps and a flag is turned into a position by a search of the step list. Positions therefore
 * follow the order of the list and shift when a step is inserted. Each table is built on its first
 * request and is constant afterwards, so callers share one copy by reference.
 */
#include "tests/game/Solution.h"

#include "play/Item.h"
#include "play/ShipMap.h"

namespace gametest {

namespace {
// Items by the names the rooms use (the item table's ids).
constexpr int32_t N(Item item) { return ItemNumber(item); }

// Builds a puzzle whose cells each step through a range of values. Every value of the answer has
// to lie between first and last, both included, or no amount of tapping could reach it: the
// floor's colours use 3, 1, 5, 4 within 1 to 5, and the memo's code is the one puzzle here whose
// range starts at 0. The safe's grid does not go through this helper, because its cells are on or
// off and it sets onOff instead of a range.
Puzzle Cycling(std::string saveKey, std::string cellPrefix, std::vector<int32_t> answer, int32_t first, int32_t last) {
    // The parameters are taken by value and used once each, so moving them hands their storage on
    // without another copy. onOff is not named here and keeps its default.
    return {.saveKey = std::move(saveKey), .cellPrefix = std::move(cellPrefix), .answer = std::move(answer),
            .firstValue = first, .lastValue = last};
}
}  // namespace

// The order is a rule of the data. An item is taken in an earlier step than the one that uses it,
// as with the Saturn, taken in room 6 before it becomes the third dial in room 8. A save made for
// a given step counts all the steps before it as done, so moving a step also changes which flags
// such a save holds. Steps next to each other may be in different rooms, because the route between
// them comes from the ways and not from this list.
const std::vector<Step>& SolutionSteps() {
    // A step is finished by its done flag or, for the two looks at clues (the planet and the wall
    // mark), recognised by the object in shows, as those save nothing. The order inside taps
    // matters too: the battery needs the tissue moved first, and the cockpit's levers are a
    // sequence of five taps, 2, 1, 1, 2, 1. A name repeated in open, such as DoorRight, is two
    // separate entries and must not be merged. The safe's grid and the back door's sliders have no
    // closing ButtonOK tap, so setting the puzzle is itself the last action there.
    static const std::vector<Step> steps = {
        // Room 1: the bag by the crates, the pedestal and the floor's colours.
        {.what = "take the cold meat bun", .room = 1, .open = {"PlasticBag"}, .taps = {"MeatBun"}, .done = "GetItemMeatBun"},
        {.what = "move the tissue", .room = 1, .open = {"PlasticBag"}, .taps = {"Tissue"}, .done = "OnClickTissue"},
        // The tissue is back in place at every visit: moved again, the battery under it shows.
        {.what = "take the battery", .room = 1, .open = {"PlasticBag"}, .taps = {"Tissue", "Battery"},
         .done = "GetItemBattery"},
        {.what = "put the battery into the pedestal", .room = 1, .open = {"ControlPanel"}, .item = N(Item::Battery),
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
        {.what = "plug the antenna into the monitor", .room = 4, .open = {"ControlPanel"}, .item = N(Item::Antenna),
         .taps = {"MonitorHole"}, .done = "UseItemAntenna", .wait = 1.3},
        {.what = "open the left door's kana lock", .room = 3, .open = {"DoorLeft"},
         .puzzle = Cycling("ExperimentQuestNumber", "Panel", {8, 6, 2, 5, 7}, 1, 9), .taps = {"ButtonOK"},
         .done = "ExperimentQuestClear"},
        // Room 2: the key from the item machine, for room 3's showcase.
        {.what = "take the iron from the tray", .room = 2, .open = {"Iron"}, .taps = {"Iron"}, .done = "GetItemIron"},
        {.what = "insert the key blueprint", .room = 2, .open = {"ItemMachine"}, .item = N(Item::KeyBlueprint),
         .taps = {"CardWindow"}, .done = "UseItemKeyPanel", .wait = 1},
        {.what = "put the iron into the machine", .room = 2, .open = {"ItemMachine"}, .item = N(Item::Iron),
         .taps = {"ItemPlace"}, .done = "KeyCompleted", .wait = 5},
        {.what = "take the key", .room = 2, .open = {"ItemMachine"}, .taps = {"Key"}, .done = "GetItemShowcaseKey"},
        {.what = "open the showcase", .room = 3, .open = {"Showcase"}, .item = N(Item::ShowcaseKey), .taps = {"CaseKey"},
         .done = "UseItemShowcaseKey"},
        {.what = "take the stone plate from the showcase", .room = 3, .open = {"Showcase", "CaseOpen"},
         .taps = {"StonePlate"}, .done = "GetItemStonePlate"},
        {.what = "set the sun plate into the left sub-engine", .room = 4, .open = {"SubEngineLeft"},
         .item = N(Item::StonePlate), .taps = {"Hole"}, .done = "UseItemStonePlate1", .wait = 2},
        // Up to the dining room and its microwave.
        {.what = "visit the dining room", .room = 7, .done = "FirstVisitR7"},
        {.what = "take the button", .room = 2, .taps = {"Button"}, .done = "GetItemButton"},
        {.what = "fit the button to the microwave", .room = 7, .open = {"Microwave"}, .item = N(Item::Button),
         .taps = {"Button1"}, .done = "UseItemButton"},
        {.what = "warm the meat bun", .room = 7, .open = {"Microwave"}, .item = N(Item::ColdMeatBun),
         .taps = {"DoorClose", "MeatBunCollider"}, .done = "UseItemMeatBun", .wait = 4.5},
        {.what = "take the warm meat bun", .room = 7, .open = {"Microwave"}, .taps = {"MeatBun3"},
         .done = "GetItemHotMeatBun"},
        {.what = "serve the warm meat bun", .room = 7, .open = {"TableCenter"}, .item = N(Item::WarmMeatBun),
         .taps = {"MeatBunCollider"}, .done = "UseItemHotMeatBun"},
        // The safe's bed puzzle, the laser gun and the Saturn.
        {.what = "solve the safe's 3 x 3 grid", .room = 2, .open = {"Safe", "Quest1"},
         .puzzle = Puzzle{.saveKey = "BedQuestAnswer", .cellPrefix = "Button", .answer = {1, 0, 1, 0, 1, 0, 0, 1, 1},
                          .onOff = true},
         .done = "BedQuestClear"},
        {.what = "take the laser gun", .room = 2, .open = {"Safe"}, .taps = {"LaserGun"}, .done = "GetItemLaserGun"},
        {.what = "shoot the Saturn's chain", .room = 6, .item = N(Item::LaserGun), .taps = {"Chain"}, .done = "UseItemLaserGun",
         .wait = 1},
        {.what = "take the Saturn", .room = 6, .taps = {"Saturn"}, .done = "GetItemSaturn"},
        // The corridor's Saturn stand and the second stone plate, for the warp to the cockpit.
        {.what = "set the Saturn as the third dial", .room = 8, .open = {"ControlPanel", "PanelTop"}, .item = N(Item::Saturn),
         .taps = {"Hole"}, .done = "UseItemSaturn"},
        {.what = "turn the dials like the dishes", .room = 8, .open = {"ControlPanel", "PanelTop"},
         .puzzle = Cycling("SaturnQuestNumber", "Dial", {4, 1, 2, 3}, 1, 4), .taps = {"ButtonOK"},
         .done = "SaturnQuestClear", .wait = 1},
        {.what = "take the stone plate under the stand", .room = 8, .open = {"ControlPanel"}, .taps = {"StonePlate"},
         .done = "GetItemStonePlate2"},
        {.what = "set the corridor's plate into the right sub-engine", .room = 4, .open = {"SubEngineRight"},
         .item = N(Item::StonePlate2), .taps = {"Hole"}, .done = "UseItemStonePlate2", .wait = 2},
        // The cockpit's key, the floor hatch and the telescope.
        {.what = "tap the key's cover away", .room = 10, .open = {"Monitor"}, .taps = {"Key1"},
         .done = "KeyChangeAnimation", .wait = 2.2},
        {.what = "take the floor door's key", .room = 10, .open = {"Monitor"}, .taps = {"Key2"},
         .done = "GetItemFloorDoorKey"},
        {.what = "open the floor hatch", .room = 6, .open = {"FloorDoor"}, .item = N(Item::FloorDoorKey), .taps = {"DoorClose"},
         .done = "UseItemFloorDoorKey"},
        {.what = "take the telescope", .room = 6, .open = {"FloorDoor"}, .taps = {"Telescope"}, .done = "GetItemTelescope"},
        {.what = "set the telescope on its stand", .room = 6, .open = {"WindowRight"}, .item = N(Item::Telescope),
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
         .item = N(Item::Screwdriver), .blade = Blade::CrossHead, .taps = {"ScrewTop"}, .done = "UseItemDriverPlus"},
        {.what = "lift the mystery circle's panel off", .room = 4, .open = {"QuestPanelCollider"},
         .taps = {"QuestBaseCollider"}, .done = "OnClickQuestPanel"},
        {.what = "unscrew the reactor's cover with the slotted blade", .room = 4, .open = {"MainEngine"},
         .item = N(Item::Screwdriver), .blade = Blade::Slotted, .taps = {"Lever1"}, .done = "UseItemDriverMinus"},
        {.what = "take the reactor's cover off", .room = 4, .open = {"MainEngine"}, .taps = {"Lever2"},
         .done = "OnClickMainEnginePlate"},
        {.what = "take the lever", .room = 4, .open = {"MainEngine"}, .taps = {"Lever3"}, .done = "GetItemLever"},
        {.what = "set the lever into its socket", .room = 4, .open = {"QuestPanelCollider"}, .item = N(Item::Lever),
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
        {.what = "light the storage room's wall mark", .room = 1, .open = {"MarkWall"}, .item = N(Item::BlackLight),
         .taps = {"Mark"}, .shows = "Shine"},
        {.what = "pull the levers as the wall mark shows", .room = 10, .open = {"Monitor"},
         .taps = {"Lever2", "Lever1", "Lever1", "Lever2", "Lever1"}, .done = "BlackLightQuestClear", .wait = 1},
        {.what = "take the meteorite", .room = 10, .taps = {"Meteorite2"}, .done = "GetItemMeteorite"},
        // The third stone plate from the machine, the barrier, the capsule, the escape.
        {.what = "insert the stone-plate blueprint", .room = 2, .open = {"ItemMachine"}, .item = N(Item::StonePlateBlueprint),
         .taps = {"CardWindow"}, .done = "UseItemStonePlatePanel", .wait = 1},
        {.what = "put the meteorite into the machine", .room = 2, .open = {"ItemMachine"}, .item = N(Item::Meteorite),
         .taps = {"ItemPlace"}, .done = "StonePlateCompleted", .wait = 5},
        {.what = "take the third stone plate", .room = 2, .open = {"ItemMachine"}, .taps = {"StonePlate"},
         .done = "GetItemStonePlate3"},
        {.what = "set the third plate into the centre sub-engine", .room = 4, .open = {"SubEngineCenter"},
         .item = N(Item::StonePlate3), .taps = {"Hole"}, .done = "UseItemStonePlate3", .wait = 2},
        {.what = "open the capsule with the rocket's word", .room = 2, .open = {"Capsule2Quest"},
         .puzzle = Cycling("CapsuleQuestNumber", "Panel", {4, 2, 5, 7}, 1, 9), .taps = {"ButtonOK"},
         .done = "CapsuleQuestClear"},
        {.what = "escape in the pod", .room = 9, .open = {"DoorCenter", "DoorCenter"}, .taps = {"EscapePod"},
         .done = "GameClear"},
    };
    return steps;
}

// Each entry gives the done flag of the first step, that of the last step, and the bag at the
// start. Both ends belong to the stretch, so an entry with the same flag twice is a single step,
// while UseItemButton to UseItemHotMeatBun covers four: fit the button, warm the bun, take it,
// serve it. The flags must match the step list letter for letter, so a flag renamed there has to
// be renamed here as well.
const std::vector<Stretch>& SolutionStretches() {
    // The bag has to agree with what the earlier steps leave behind. Before UseItemButton the
    // player has taken the button and still carries the cold bun from the first step; by
    // UseItemLaserGun both are used up and only the gun is left. The memo stays listed up to
    // GameClear because no step uses it as an item. A new step that takes or uses an item earlier
    // in the list can change several of these bags.
    static const std::vector<Stretch> stretches = {
        {"FirstVisitR7", "FirstVisitR7", {N(Item::ColdMeatBun)}},
        {"UseItemButton", "UseItemHotMeatBun", {N(Item::Button), N(Item::ColdMeatBun)}},
        {"UseItemLaserGun", "GetItemSaturn", {N(Item::LaserGun)}},
        {"UseItemSaturn", "GetItemStonePlate2", {N(Item::Saturn)}},
        {"KeyChangeAnimation", "GetItemFloorDoorKey", {}},
        {"UseItemFloorDoorKey", "UseItemTelescope", {N(Item::FloorDoorKey)}},
        {"MemoQuestClear", "GetItemBlackLight", {N(Item::Memo), N(Item::StonePlateBlueprint)}},
        {"BlackLightQuestClear", "GetItemMeteorite", {N(Item::Memo), N(Item::StonePlateBlueprint), N(Item::BlackLight)}},
        {"GameClear", "GameClear", {N(Item::Memo)}},
    };
    return stretches;
}

// Turns a done flag into its position in the step list, counted from 0: UseItemBattery is the
// fourth step and gives 3. The comparison is exact, including case. The two steps that have shows
// in place of a done flag cannot be looked up by a flag of their own.
size_t StepIndex(const std::string& doneFlag) {
    // The scan stops at the first match, so done flags need to stay unique; a second step with the
    // same flag would never be found. Asking for the list on every pass is cheap, as it is built
    // only once.
    for (size_t i = 0; i < SolutionSteps().size(); ++i)
        if (SolutionSteps()[i].done == doneFlag) return i;
    // An unknown flag gives the number of steps, one past the last valid index. A caller has to
    // compare against that size before using the result as an index.
    return SolutionSteps().size();
}

// Ways are one-directional: an entry leads from one room to another, and the route back exists
// only if the other room has a way or a down button of its own. The table is derived from the
// ship's map, so a change to the map reaches the route finding without an edit here.
const std::vector<Way>& SolutionWays() {
    // The ship's map: each room's own ways, and its down button where it shows one.
    static const std::vector<Way> ways = [] {
        // Filled inside a lambda that runs once, which lets the finished table be const although
        // it is built in a loop.
        std::vector<Way> all;
        for (const RoomRow& room : ShipMap::Rooms()) {
            // A room's own ways come before its down button and keep the map's order. Nothing is
            // merged, so two ways between the same rooms both stay, each with its own taps and
            // needs.
            for (const RoomWay& way : room.ways)
                all.push_back({.from = room.number, .to = way.to, .taps = way.taps, .needs = way.needs});
            // The down button is not among the room's listed ways, so it is added as a way to the
            // room below with a single tap. It sets no needs, which leaves that field at its
            // default. The check comes first because below is only used as a destination for rooms
            // that show the button.
            if (room.HasDownButton()) all.push_back({.from = room.number, .to = room.below, .taps = {"DownButton"}});
        }
        return all;
    }();
    return ways;
}


}  // namespace gametest
