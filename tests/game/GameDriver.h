#pragma once
// Plays the real game in the test process through the real tap path: the
// solver, which takes the game from any save to the escape by the solution's
// data, and the random play of the soft-lock search.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/TempDir.h"
#include "tests/game/Solution.h"
#include "tests/rooms/RoomFixture.h"

namespace gametest {

struct SolveResult {
    enum Kind { Cleared, DeadEnd } kind = DeadEnd;
    size_t step = 0;      // the step it stopped at (DeadEnd)
    std::string message;  // what it saw there
    int stepsDone = 0;    // steps it did itself
};

class GameDriver : public roomtest::RoomTest {
public:
    static bool StepDone(const Step& step);

protected:
    void SetUp() override;

    // --- the player's hands
    // Taps the front-most active node of that name; false if there is none.
    bool TapFront(const std::string& name);
    // Frames until a tap's effect has settled: the fade it started is over,
    // the new view takes taps, no animation holds the screen.
    void Settle();
    // Back to a plain room view of the play screen: popups closed, detail
    // view left, out of the hint, story and title screens.
    void Normalize();
    // A full-screen advert closed by its button once it can be.
    void CloseFullScreenAdvert();

    // --- the solver
    // From the current state (any save, any screen) on, step after step of
    // the solution until "GameClear": each time the first step not done that
    // it can do. Stops when no step can be done (DeadEnd).
    SolveResult Solve();
    static bool Flag(const std::string& name);

    // One step from wherever the player is, as the solver takes it: false,
    // with why, when it is not done after its taps.
    bool DoStep(const Step& step, std::string& why) { return TryStep(step, why); }
    // A save as if every step before `step` was done (their flags set), with
    // these items in the bag.
    void SaveBefore(size_t step, const std::vector<int32_t>& items);

    // The save before a stretch, the game started on it; then its steps (the
    // ones not done yet), false with why at the first that fails.
    void StartStretch(const Stretch& stretch);
    bool PlayStretch(const Stretch& stretch, std::string& why);

    // --- the soft-lock search
    // `actions` random player actions: taps anywhere, items tried on
    // anything, views left mid-animation, the app sent to the background,
    // the game killed and started again.
    void RandomPlay(std::mt19937& rng, int actions);
    // The play screen after a kill of the process, on the same save.
    void KillAndRestart();

    // The save as a file of its own (copied), and back (with its log, as a
    // killed game leaves it).
    void SaveTo(const std::string& file);
    void LoadFrom(const std::string& file);
    // Every key of the save as script lines ("set int KEY N"), for reports.
    std::string SaveAsScript() const;

    // While set, every tap is written down as script lines ("wait 12f",
    // "tap Name") and every step the solver does as the checks a tester makes.
    void StartRecording(std::vector<std::string>* lines) {
        record = lines;
        recordedFrame_ = frame();
        recordedBag_.assign(7, 0);
        recordedRooms_ = {1};
        looked_.clear();
    }
    std::vector<std::string>* record = nullptr;
    // When set, a step's taps are followed by that many seconds of play and a
    // kill of the game, in the middle of what the taps started.
    double killAfter = -1;
    bool cutOff = false;  // the kill came while something was still moving
    // Whether the solver also takes the looks at clues that save nothing (a
    // full play does; getting on from a save needs none of them).
    bool doLooks = false;

    std::function<void(size_t step)> onStepDone;  // called after each step the solver does

private:
    bool GoTo(int32_t room, std::string& why);
    bool TryStep(const Step& step, std::string& why);
    bool TryStepTaps(const Step& step, std::string& why);
    bool SelectItem(int32_t item);
    bool SetPuzzle(const Puzzle& puzzle);
    bool SetBlade(bool slotted);
    std::string ViewState() const;
    std::string Scene() const;
    void RecordChecks(const Step& step);
    uint64_t recordedFrame_ = 0;
    std::vector<int32_t> recordedBag_ = std::vector<int32_t>(7, 0);
    std::set<int32_t> recordedRooms_;
    std::set<size_t> looked_;
    bool Pending(size_t step) const;
};

}  // namespace gametest
