#pragma once
// The whole game's solution as data, in one place: every step a player takes
// from a fresh install to the escape, where they must be for it, which item
// (by number) they use on which node, and the flag that shows it is done; and
// the ways between rooms, as the ship's map (play/ShipMap.h) gives them. The solver (GameSolver.h) plays it through the real
// tap path; the full-play scripts follow the same order.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace gametest {

// A puzzle of cells that the step sets before its taps: cell n is
// `cellPrefix` + n and its value is saved under `saveKey` + n.
struct Puzzle {
    std::string saveKey;         // "FloorColorQuestNumber"
    std::string cellPrefix;      // "Button"
    std::vector<int32_t> answer;  // the values of cells 1..n
    int32_t firstValue = 1;
    int32_t lastValue = 1;       // a tap steps a cell firstValue..lastValue and round
    bool onOff = false;          // cells that a tap turns on and off (the value is 0 or 1)
};

// The screwdriver's blade a step needs (switched in its item popup).
enum class Blade { Any, Slotted, CrossHead };

struct Step {
    std::string what;                 // what the player does, for the reports
    int32_t room = 0;                 // the room the player must be in
    std::vector<std::string> open{};  // taps from the room to the view of the step
    int32_t item = 0;                 // the item selected before the taps (0: none)
    Blade blade = Blade::Any;
    std::optional<Puzzle> puzzle{};   // cells set before the taps
    std::vector<std::string> taps{};  // the nodes tapped, in order
    std::string done{};               // the flag set once the step is done; empty: a
                                      // look at a clue that saves nothing (never needed)
    std::string shows{};              // a look: the node that shows the clue once looked at
    double wait = 0;                  // seconds an animation runs after the last tap
};

// A way from one room to another: taps in the room view (a door, a warp), or
// the down button; usable once the flag `needs` is set (empty: always).
struct Way {
    int32_t from = 0, to = 0;
    std::vector<std::string> taps{};
    std::string needs{};
};

// A stretch of consecutive steps that can be played on its own from a save
// as the steps before it leave it, with these items in the bag, so that a
// step that needs more than the save gives it is found.
struct Stretch {
    std::string first, last;  // the done flags of its first and last steps
    std::vector<int32_t> bag{};
};

const std::vector<Step>& SolutionSteps();
const std::vector<Stretch>& SolutionStretches();
size_t StepIndex(const std::string& doneFlag);
const std::vector<Way>& SolutionWays();

}  // namespace gametest
