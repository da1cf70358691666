/*
 * Plays a seeded run of random taps and pauses on the live game and checks the save as it goes.
 * The script runner polls Step, which first checks the save and then does one thing: release a
 * tap, resume, wait, report or start the next action. Pending work is kept in fields between
 * steps, so a tap or a pause spans more than one step. The first broken invariant ends the run
 * with a message that holds the latest actions, and the command throws it to stop the script.
 */
#include "app/MonkeyCommands.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <deque>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/SaveInvariants.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/components/HitArea.h"
#include "engine/script/ScriptRunner.h"
#include "engine/store/KeyValueStore.h"

using engine::ScriptRunner;

namespace {

// Canvas coordinates have their origin in the centre, so x runs from -375 to 375 and y from -667
// to 667.
constexpr float kHalfWidth = 375, kHalfHeight = 667;  // the reference canvas
constexpr int kTrail = 12;                              // actions shown with a failure

// One run of the command. The random numbers come straight from mt19937, whose
// output the standard fixes, so a seed plays the same on every machine.
class Monkey {
public:
    Monkey(ScriptRunner& runner, long actions, uint32_t seed) : runner_(runner), total_(actions), seed_(seed), rng_(seed) {}

    // Called once before every frame; true when the run is over.
    bool Step() {
        if (!failure_.empty()) return true;
        // The check comes before every branch, so steps that only wait or release are checked too,
        // and so is the state left by the last action.
        Check();
        if (!failure_.empty()) return true;
        // The release goes out one step after the press, at the point stored by Tap, even if the
        // node has moved since.
        if (releasePending_) {
            runner_.world().input().Queue(engine::PointerAction::Up, tapAt_);
            releasePending_ = false;
            return false;
        }
        if (paused_) {
            runner_.SetPaused(false);
            paused_ = false;
            return false;
        }
        // An action takes at most 41 steps: one to start it, one to release or resume, and up to
        // 39 of waiting. That stays within the 50 per action that the command allows.
        if (waitFrames_ > 0) {
            --waitFrames_;
            return false;
        }
        // Tested only after the release, the resume and the wait, so the last action is played out
        // before the report.
        if (done_ >= total_) {
            Report();
            return true;
        }
        NextAction();
        return false;
    }

    const std::string& failure() const { return failure_; }
    std::string Where() const { return std::to_string(done_) + " of " + std::to_string(total_) + " actions"; }

private:
    // Gives 0 to n - 1, so n must not be 0. A plain remainder is used because the results of the
    // standard distributions differ between libraries, which would break replay by seed.
    uint32_t Below(uint32_t n) { return static_cast<uint32_t>(rng_() % n); }
    // Both ends can be reached: between -375 and 375, a draw of 0 gives -375, 5000 gives 0 and
    // 10000 gives 375.
    float Between(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(rng_() % 10001) / 10000.0f; }

    void NextAction() {
        // Counted before the action is noted, so the trail numbers actions from 1.
        ++done_;
        // Out of 100 draws, 0 to 39 tap anywhere, 40 to 77 a tappable node, 78 to 94 a bag slot,
        // and 95 to 99 pause the game.
        const uint32_t pick = Below(100);
        if (pick < 40) {
            // The braces fix the order of the two draws, x before y; as plain function arguments
            // their order would be open and a seed could play differently.
            Tap({Between(-kHalfWidth, kHalfWidth), Between(-kHalfHeight, kHalfHeight)}, "anywhere");
        } else if (pick < 78) {
            TapSomething();
        } else if (pick < 95) {
            TapSlot();
        } else {
            ++pauses_;
            Note("pause and resume");
            runner_.SetPaused(true);
            paused_ = true;
        }
        // Now and then quick taps (the guards must hold), mostly a pause first.
        waitFrames_ = Below(4) == 0 ? static_cast<int>(Below(3)) : static_cast<int>(Below(40));
    }

    void Tap(engine::Vec2 at, const std::string& what) {
        ++taps_;
        char line[160];
        // A long node name is cut to fit the buffer; only the note is affected, not the tap.
        std::snprintf(line, sizeof line, "tap-at %.1f %.1f (%s)", at.x, at.y, what.c_str());
        Note(line);
        tapAt_ = at;
        runner_.world().input().Queue(engine::PointerAction::Down, at);
        releasePending_ = true;
    }

    // The centre of a random active node that takes taps.
    void TapSomething() {
        // Gathered afresh for every action. The choice depends on the draw order as well as the
        // seed, so a change in that order changes the replay.
        std::vector<engine::Node*> tappable;
        for (engine::Node* n : runner_.world().DrawOrder())
            if (n->GetComponent<engine::HitArea>()) tappable.push_back(n);
        // Below cannot take 0, so an empty list is handled first, with a tap on the centre that
        // still counts as an action.
        if (tappable.empty()) return Tap({0, 0}, "nothing to tap: the centre");
        engine::Node* n = tappable[Below(static_cast<uint32_t>(tappable.size()))];
        Tap(n->GetComponent<engine::HitArea>()->CanvasCentre(), n->name());
    }

    void TapSlot() {
        const std::string name = "ItemSlot_" + std::to_string(1 + Below(6));
        engine::Node* slot = runner_.FindActive(name);
        // When the slot is not active or takes no taps, another node is tapped instead, at the
        // cost of a further random draw, and slotTaps_ stays as it was.
        if (!slot || !slot->GetComponent<engine::HitArea>()) return TapSomething();
        ++slotTaps_;
        Tap(slot->GetComponent<engine::HitArea>()->CanvasCentre(), name);
    }

    void Check() {
        ++checks_;
        scenes_.insert(runner_.world().sceneName());
        const std::string broken = BrokenSaveInvariants(engine::SaveStore().Snapshot());
        if (broken.empty()) return;
        // The message includes the command that repeats the run, such as "monkey 500 seed 7".
        failure_ = "the save broke after " + Where() + " (monkey " + std::to_string(total_) + " seed " +
                   std::to_string(seed_) + "):\n" + broken + "  last actions:";
        for (const auto& a : trail_) failure_ += "\n    " + a;
    }

    void Note(const std::string& action) {
        // Appended piece by piece: g++ 12 at -O3 warns of an overlap in
        // "#" + std::string (a false -Wrestrict).
        std::string line = "#";
        line += std::to_string(done_);
        line += " in " + runner_.world().sceneName() + ": " + action;
        trail_.push_back(std::move(line));
        if (trail_.size() > kTrail) trail_.pop_front();
    }

    // Step calls this only when no check has failed, which is what makes "all held" true.
    void Report() const {
        const std::string line = "monkey: seed " + std::to_string(seed_) + ", " + std::to_string(done_) + " actions (" +
                                 std::to_string(taps_) + " taps, " + std::to_string(slotTaps_) + " on the bag, " +
                                 std::to_string(pauses_) + " trips to the background), " + std::to_string(checks_) +
                                 " invariant checks, all held; scenes:";
        std::string all = line;
        for (const auto& scene : scenes_) all += " " + scene;
        engine::Log(all);
        std::fprintf(stderr, "%s\n", all.c_str());
    }

    ScriptRunner& runner_;
    const long total_;
    const uint32_t seed_;
    std::mt19937 rng_;
    long done_ = 0, taps_ = 0, slotTaps_ = 0, pauses_ = 0, checks_ = 0;
    int waitFrames_ = 0;
    // At most one of these is set at a time, since an action either taps or pauses, and Step
    // clears it before the next action.
    bool releasePending_ = false, paused_ = false;
    engine::Vec2 tapAt_{};
    std::deque<std::string> trail_;
    std::set<std::string> scenes_;
    std::string failure_;
};

}  // namespace

void AddMonkeyCommands(ScriptRunner& runner) {
    runner.Register("monkey", [&runner](const ScriptRunner::Args& a) {
        const char* usage = "usage: monkey ACTIONS [seed N]";
        if (a.size() != 1 && a.size() != 3) return ScriptRunner::Result::Error(usage);
        char* end = nullptr;
        const long actions = std::strtol(a[0].c_str(), &end, 10);
        // *end rejects trailing characters as in "10x"; an empty argument reads as 0 and fails the
        // range test.
        if (*end || actions <= 0 || actions > 100'000'000) return ScriptRunner::Result::Error(usage);
        uint32_t seed = 1;
        if (a.size() == 3) {
            const unsigned long s = std::strtoul(a[2].c_str(), &end, 10);
            // An empty seed needs its own test: strtoul reads it as 0, which is otherwise a valid
            // seed.
            if (a[1] != "seed" || *end || a[2].empty() || s > UINT32_MAX) return ScriptRunner::Result::Error(usage);
            seed = static_cast<uint32_t>(s);
        }
        // Shared, because the polling function and the timeout message each hold a copy of the
        // pointer and must see the same run.
        auto monkey = std::make_shared<Monkey>(runner, actions, seed);
        // Up to 50 frames an action; the run itself ends well before.
        const long limit = actions * 50 + 60;
        // A broken invariant stops the script at this line with the trail.
        return ScriptRunner::Result::Until(
            [monkey] {
                if (!monkey->Step()) return false;
                // Step returns true both for a finished run and for a broken one, so the failure
                // text decides which it was.
                if (!monkey->failure().empty()) throw std::runtime_error(monkey->failure());
                return true;
            },
            static_cast<int>(std::min<long>(limit, INT32_MAX)),
            [monkey] { return monkey->failure().empty() ? "the monkey still at it after " + monkey->Where() : monkey->failure(); });
    });
}
