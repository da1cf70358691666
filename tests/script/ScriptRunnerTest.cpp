// The script runner, driven in-process against small layouts: what each
// command does, how names resolve, and that every failure names the script's
// file and line and what was found there. The last tests run the real program
// where the process is the point (exit codes, a clean stop on bad input).
#include "engine/script/ScriptRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameCommands.h"
#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/store/KeyValueStore.h"
#include "tests/TempDir.h"
#include "tests/script/RunGame.h"

namespace {

namespace fs = std::filesystem;
using engine::Node;
using engine::ScriptRunner;
using nlohmann::json;

// Plays short scripts through ScriptRunner against a live World and the process-wide save store,
// then reads the failure text, saved values or component counters. Each in-process test builds its
// nodes first, takes a runner, and lets Play alternate Tick and Step until the script finishes or
// fails. Later lines such as "set int after 1" act as markers: their value in the save shows
// whether the script got that far. The usual step is 1/60 s, so "wait 0.5s" is 30 frames.
constexpr double kStep = 1.0 / 60.0;

// Counts the clicks that reach its node.
class TapCounter : public engine::Component {
public:
    const char* TypeName() const override { return "TapCounter"; }
    // Accepts nothing but clicks, so OnPointer can count each call without looking at the event.
    bool HandlesPointer(engine::PointerEvent e) const override { return e == engine::PointerEvent::Click; }
    void OnPointer(engine::PointerEvent, const engine::PointerData&) override { ++taps; }
    int taps = 0;
};

// Creates the parent directories, so callers can pass nested paths such as
// "scripts/common/first.script". The stream is a temporary that closes at the end of its
// statement, so the text is on disk before a runner reads it; binary mode keeps line breaks as
// written.
void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A world with two scenes of its own ("Hall", "Attic"), a fresh save, and a
// runner with the game's commands, stepped at kStep unless a test says not.
class ScriptRunnerTest : public ::testing::Test {
protected:
    // The order matters: the old content directory is remembered before it is replaced, and both
    // scene files exist before LoadScene looks for them. If the save does not open, the ASSERT
    // leaves SetUp and googletest skips the test body.
    void SetUp() override {
        engine::SetLogToStderr(false);
        previousContent_ = engine::Resources::ContentDir();
        const json scene = {{"nodes", json::array({{{"name", "Floor"}}})}};
        WriteFile(dir_.path() / "content/Scenes/Hall.json", scene.dump());
        WriteFile(dir_.path() / "content/Scenes/Attic.json", scene.dump());
        engine::Resources::SetContentDir((dir_.path() / "content").string());
        ASSERT_TRUE(engine::SaveStore().Open((dir_.path() / "save.db").string()));
        // The tests start in Hall; expectations such as "the scene is Hall" rest on this.
        world_.LoadScene("Hall");
    }
    // Undoes the process-wide settings so that the next test in the same process does not inherit
    // this save, content directory or log setting. It runs before the members are destroyed, so
    // the store closes while dir_ still exists.
    void TearDown() override {
        engine::SaveStore().Close();
        engine::Resources::SetContentDir(previousContent_);
        engine::SetLogToStderr(true);
    }

    // Replaces any earlier runner, so a reference from a previous call must not be used
    // afterwards. The step goes in through the hooks and is what the runner uses to turn seconds
    // into frames; a test with another rate must pass the same step to Play, or the world and the
    // script would disagree about time.
    ScriptRunner& Runner(double step = kStep) {
        ScriptRunner::Hooks hooks;
        hooks.stepSeconds = step;
        runner_ = std::make_unique<ScriptRunner>(world_, hooks);
        AddGameCommands(*runner_);
        return *runner_;
    }

    Node* Build(const json& layout) { return world_.Build(layout, nullptr, "test layout"); }

    // Loads the script and plays it to its end, the way the app does: commands,
    // then a frame. `everyFrame` runs after each frame. Returns the frames played.
    int Play(ScriptRunner& runner, const std::string& script, const std::function<void(int)>& everyFrame = {},
             double step = kStep) {
        // A script that does not load gives 0, the same as one that finishes in its first Tick, so
        // callers tell the two apart with failed().
        if (!runner.LoadText(script, "probe.script")) return 0;
        int frames = 0;
        // The cap ends a script that would otherwise never finish; such a script returns 100000,
        // which no expected frame count matches.
        for (; frames < 100000; ++frames) {
            runner.Tick();
            // Checked between Tick and Step, so the Tick that finishes the script adds no frame.
            // With "wait 5f", five Ticks are each followed by a Step, the sixth finishes, and the
            // result is 5; "wait 0f" finishes in the first Tick and gives 0.
            if (runner.finished()) break;
            world_.Step(step);
            // Called after the step with a count from 1, so a change made here is first seen by
            // the next Tick.
            if (everyFrame) everyFrame(frames + 1);
        }
        return frames;
    }
    int Play(const std::string& script) { return Play(Runner(), script); }

    // Members are destroyed in reverse order: the runner goes before the world it was built on,
    // and the world before the directory holding its content.
    testdir::TempDir dir_{"escape-script"};
    engine::World world_;
    std::unique_ptr<ScriptRunner> runner_;
    std::string previousContent_;
};

// --- Unknown commands -------------------------------------------------------

class UnknownCommand : public ScriptRunnerTest, public ::testing::WithParamInterface<const char*> {};

// The refusal comes from LoadText, before any Tick. The comment line counts, which puts the bad
// line at 3. The Tick afterwards checks that a runner whose load failed does not play the valid
// first line.
TEST_P(UnknownCommand, IsRefusedWithItsLineBeforeAnythingRuns) {
    const std::string bad = GetParam();
    ScriptRunner& runner = Runner();
    EXPECT_FALSE(runner.LoadText("set int before 1\n# a comment line\n" + bad + "\n", "probe.script"));
    EXPECT_TRUE(runner.failed());
    EXPECT_NE(runner.failure().find("probe.script:3: " + bad), std::string::npos) << runner.failure();
    EXPECT_NE(runner.failure().find("unknown command"), std::string::npos) << runner.failure();
    runner.Tick();
    EXPECT_EQ(engine::SaveStore().Get("before", 0), 0) << "a line before the unknown command ran";
}

// "expect scen Hall" and "until Hall" start with a known word, so the word after it has to be
// checked at load time as well; "Tap" shows that command names are case-sensitive.
INSTANTIATE_TEST_SUITE_P(Lines, UnknownCommand,
                         ::testing::Values("jump Hall", "expect scen Hall", "until Hall", "Tap ButtonStart"));

// --- Failed expectations ----------------------------------------------------

struct FailingLine {
    const char* line;
    const char* seen;  // what the failure must report
};

// googletest finds this overload by argument type and uses it to show the parameter; without it a
// struct like this is printed as raw bytes.
void PrintTo(const FailingLine& c, std::ostream* os) { *os << c.line; }

class FailedExpectation : public ScriptRunnerTest, public ::testing::WithParamInterface<FailingLine> {};

// One set of nodes and one saved value serves all the cases. The first line passes and the blank
// line still counts, so the line under test is number 3. Its text is expected in the failure
// exactly as written, and "after" must stay unset because a failure ends the script.
TEST_P(FailedExpectation, NamesFileLineAndWhatWasSeen) {
    Build({{"name", "Shown"}});
    Build({{"name", "Hidden"}, {"active", false}});
    Build({{"name", "Label"}, {"components", {{{"type", "Text"}, {"text", "ready"}}}}});
    engine::SaveStore().Set("coins", 7);

    ScriptRunner& runner = Runner();
    const std::string line = GetParam().line;
    Play(runner, "expect scene Hall\n\n" + line + "\nset int after 1\n");
    ASSERT_TRUE(runner.failed()) << line << " passed";
    EXPECT_NE(runner.failure().find("probe.script:3: " + line), std::string::npos) << runner.failure();
    EXPECT_NE(runner.failure().find(GetParam().seen), std::string::npos) << runner.failure();
    EXPECT_EQ(engine::SaveStore().Get("after", 0), 0) << "the script went on after a failure";
}

// A name that matches no node fails both "expect active" and "expect inactive", so a misspelt name
// cannot pass as inactive. In the "wait" cases frames must be whole, which rules out 1.5f, and
// "nans" is the number text "nan" with the unit s, which a plain number parser would accept.
INSTANTIATE_TEST_SUITE_P(
    Lines, FailedExpectation,
    ::testing::Values(FailingLine{"expect scene Nope", "the scene is Hall"},
                      FailingLine{"expect active Hidden", "Hidden is inactive"},
                      FailingLine{"expect active Nobody", "no node named Nobody"},
                      FailingLine{"expect inactive Shown", "Shown is active"},
                      FailingLine{"expect inactive Nobody", "no node named Nobody"},
                      FailingLine{"expect text Label \"go\"", "the text is \"ready\""},
                      FailingLine{"expect text Shown \"go\"", "Shown has no text"},
                      FailingLine{"expect int coins 3", "coins is 7"},
                      FailingLine{"expect log \"never said\"", "no log line contains \"never said\""},
                      FailingLine{"expect flag Opened", "Opened is 0"},
                      FailingLine{"wait soon", "usage: wait"},
                      FailingLine{"wait 1.5f", "usage: wait"},
                      FailingLine{"wait nans", "usage: wait"}));

TEST_F(ScriptRunnerTest, SetFlagThenExpectNotFlagFails) {
    ScriptRunner& runner = Runner();
    Play(runner, "expect not flag Opened\nset flag Opened\nexpect flag Opened\nexpect not flag Opened\n");
    ASSERT_TRUE(runner.failed());
    EXPECT_NE(runner.failure().find("probe.script:4:"), std::string::npos) << runner.failure();
    EXPECT_NE(runner.failure().find("Opened is set"), std::string::npos) << runner.failure();
}

TEST_F(ScriptRunnerTest, CommandThatThrowsFailsItsLineInsteadOfEndingTheProgram) {
    ScriptRunner& runner = Runner();
    // The return type is spelled out because the body only throws; it would otherwise be deduced
    // as void and not fit a command that returns a Result.
    runner.Register("explode", [](const ScriptRunner::Args&) -> ScriptRunner::Result {
        throw std::runtime_error("the boiler burst");
    });
    Play(runner, "wait 1f\nexplode\n");
    ASSERT_TRUE(runner.failed());
    EXPECT_NE(runner.failure().find("probe.script:2: explode"), std::string::npos) << runner.failure();
    EXPECT_NE(runner.failure().find("the boiler burst"), std::string::npos) << runner.failure();
}

// --- until ------------------------------------------------------------------

struct UntilLimit {
    const char* line;
    double step;
    int frames;  // frames played before it gives up
};

void PrintTo(const UntilLimit& c, std::ostream* os) { *os << c.line << " at 1/" << std::lround(1 / c.step) << " s"; }

class UntilGivesUp : public ScriptRunnerTest, public ::testing::WithParamInterface<UntilLimit> {};

// The frame count is compared exactly, so giving up one frame early or late fails. Attic is loaded
// after frame 5, well inside the shortest limit of 30 frames, and the awaited Cellar never
// arrives.
TEST_P(UntilGivesUp, AfterItsLimitAndReportsTheSceneItEndedIn) {
    const UntilLimit& c = GetParam();
    ScriptRunner& runner = Runner(c.step);
    // The scene changes on the way, so the report must name the one at the end.
    const int played = Play(runner, std::string(c.line) + "\nset int after 1\n",
                            [&](int frame) { if (frame == 5) world_.LoadScene("Attic"); }, c.step);
    ASSERT_TRUE(runner.failed());
    EXPECT_EQ(played, c.frames);
    EXPECT_NE(runner.failure().find(std::string("probe.script:1: ") + c.line), std::string::npos) << runner.failure();
    EXPECT_NE(runner.failure().find("gave up waiting for scene Cellar (the scene is Attic)"), std::string::npos)
        << runner.failure();
    EXPECT_EQ(engine::SaveStore().Get("after", 0), 0);
}

// Limits in seconds follow the step: 0.5 s is 30 frames at 1/60 and 72 at 1/144. The default of 10
// s is 300 frames at 1/30 and 1440 at 1/144, so a default fixed in frames would fail one of the
// two.
INSTANTIATE_TEST_SUITE_P(Limits, UntilGivesUp,
                         ::testing::Values(UntilLimit{"until scene Cellar 30f", kStep, 30},
                                           UntilLimit{"until scene Cellar 0.5s", kStep, 30},
                                           UntilLimit{"until scene Cellar 0.5s", 1.0 / 144, 72},
                                           // Without a limit: 10 s of game time at any rate.
                                           UntilLimit{"until scene Cellar", 1.0 / 30, 300},
                                           UntilLimit{"until scene Cellar", 1.0 / 144, 1440}));

// The scene is loaded after the step of frame 12. The next Tick comes before another step, so
// "until" must pass and "mark" must run within that one Tick for both recorded frame numbers to be
// equal. If the runner waited a frame between the two commands, markedAt would be one higher.
TEST_F(ScriptRunnerTest, UntilGoesOnInTheFrameTheSceneArrives) {
    ScriptRunner& runner = Runner();
    uint64_t markedAt = 0, loadedAt = 0;
    runner.Register("mark", [&](const ScriptRunner::Args&) {
        markedAt = world_.clock().frame();
        return ScriptRunner::Result::Ok();
    });
    Play(runner, "until scene Attic 30f\nmark\n", [&](int frame) {
        if (frame == 12) world_.LoadScene("Attic"), loadedAt = world_.clock().frame();
    });
    ASSERT_FALSE(runner.failed()) << runner.failure();
    EXPECT_EQ(markedAt, loadedAt);
}

// --- wait -------------------------------------------------------------------

struct WaitLength {
    const char* line;
    double step;
    int frames;
};

void PrintTo(const WaitLength& c, std::ostream* os) { *os << c.line << " at 1/" << std::lround(1 / c.step) << " s"; }

class Wait : public ScriptRunnerTest, public ::testing::WithParamInterface<WaitLength> {};

// The line is passed without a line break at its end, so this also covers a last line that is not
// terminated.
TEST_P(Wait, PlaysThatManyFrames) {
    const WaitLength& c = GetParam();
    ScriptRunner& runner = Runner(c.step);
    EXPECT_EQ(Play(runner, c.line, {}, c.step), c.frames);
    EXPECT_FALSE(runner.failed()) << runner.failure();
}

// "wait 0f" takes no frame at all. Half a second is 15, 30 or 72 frames, depending on the step,
// and the last case shows that a comment after the command is dropped before the length is read.
INSTANTIATE_TEST_SUITE_P(Lengths, Wait,
                         ::testing::Values(WaitLength{"wait 5f", kStep, 5}, WaitLength{"wait 0f", kStep, 0},
                                           WaitLength{"wait 0.5s", kStep, 30}, WaitLength{"wait 0.5s", 1.0 / 30, 15},
                                           WaitLength{"wait 0.5s", 1.0 / 144, 72},
                                           WaitLength{"wait 1s  # let the fade end", kStep, 60}));

// --- Words, quotes and comments ---------------------------------------------

struct SplitCase {
    const char* line;
    std::vector<std::string> words;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.line; }

class SplitLine : public ::testing::TestWithParam<SplitCase> {};

// Split is called on the class itself, so these cases need no world, save or runner.
TEST_P(SplitLine, IntoWords) { EXPECT_EQ(ScriptRunner::Split(GetParam().line), GetParam().words); }

// The C++ literals are escaped once more than the script: "\\n" here is a backslash and an n in
// the script, which Split turns into a real line break. A # starts a comment only outside quotes
// and after a blank, so "Item#1" and "#1 of 2" keep theirs. Empty quotes still give a word, which
// lets a script expect an empty text.
INSTANTIATE_TEST_SUITE_P(
    Lines, SplitLine,
    ::testing::Values(SplitCase{"expect text Label \"two\\nlines\"", {"expect", "text", "Label", "two\nlines"}},
                      SplitCase{"tap \"Big Button\"", {"tap", "Big Button"}},
                      SplitCase{"log \"say \\\"hi\\\"\"", {"log", "say \"hi\""}},
                      SplitCase{"expect text Label \"\"", {"expect", "text", "Label", ""}},
                      SplitCase{"expect text Label \"#1 of 2\"", {"expect", "text", "Label", "#1 of 2"}},
                      SplitCase{"tap  Item#1\t# the first slot", {"tap", "Item#1"}},
                      SplitCase{"wait\t1s   ", {"wait", "1s"}}));

// The first line must match through the escaped break. The second has a space in its place and
// must fail, so a line break in a text is not treated as equal to a space.
TEST_F(ScriptRunnerTest, QuotedLineBreakMatchesATwoLineText) {
    Build({{"name", "Note"}, {"components", {{{"type", "Text"}, {"text", "two\nlines"}}}}});
    ScriptRunner& runner = Runner();
    Play(runner, "expect text Note \"two\\nlines\"\nexpect text Note \"two lines\"\n");
    ASSERT_TRUE(runner.failed());
    EXPECT_NE(runner.failure().find("probe.script:2:"), std::string::npos) << runner.failure();
}

// A name in "expect text" means the node the player sees, even when an
// inactive node of the same name comes later in the tree.
TEST_F(ScriptRunnerTest, ExpectTextReadsTheActiveNodeOfThatName) {
    Build({{"name", "Score"}, {"components", {{{"type", "Text"}, {"text", "10"}}}}});
    Build({{"name", "Score"}, {"active", false}, {"components", {{{"type", "Text"}, {"text", "old"}}}}});
    ScriptRunner& runner = Runner();
    Play(runner, "expect text Score \"10\"\n");
    EXPECT_FALSE(runner.failed()) << runner.failure();
}

// --- tap --------------------------------------------------------------------

// "Button" takes clicks; "Blocker", a bigger hit area without a handler, is
// placed over or under it by tree order and layer.
struct Cover {
    const char* what;
    json layout;
    int taps;  // clicks that reach Button
};

void PrintTo(const Cover& c, std::ostream* os) { *os << c.what; }

class TapCover : public ScriptRunnerTest, public ::testing::WithParamInterface<Cover> {};

// A covered button does not make "tap" fail: the script passes in every case, and the difference
// shows in the count alone. The two frames of waiting give the click time to be delivered before
// the count is read.
TEST_P(TapCover, ReachesTheButtonOnlyWhenNothingIsInFront) {
    Node* screen = Build(GetParam().layout);
    // The node holds the component, so the pointer is good as long as the node stays in world_;
    // nothing in the script loads another scene.
    auto* counter = screen->FindChild("Button")->AddComponent<TapCounter>();
    ScriptRunner& runner = Runner();
    Play(runner, "tap Button\nwait 2f\n");
    EXPECT_FALSE(runner.failed()) << runner.failure();
    EXPECT_EQ(counter->taps, GetParam().taps) << GetParam().what;
}

const json kButton = {{"name", "Button"}, {"components", {{{"type", "HitArea"}, {"size", {200, 100}}}}}};
// Starts from a hit area far larger than the button's 200 by 100 and lays the extra keys over it.
// For example, {"layer", 10} is added beside "name" and "components".
json Blocker(json extra = json::object()) {
    json b = {{"name", "Blocker"}, {"components", {{{"type", "HitArea"}, {"size", {750, 1334}}}}}};
    // Works on top-level keys: a "components" entry in extra would replace the hit area rather
    // than add to it.
    b.update(extra);
    return b;
}

// On equal layers the later node in the tree is in front, but the layer outranks tree order: a
// blocker placed first with layer 10 still takes the click, and one placed last with layer -1 does
// not. An inactive blocker stops nothing.
INSTANTIATE_TEST_SUITE_P(
    Layouts, TapCover,
    ::testing::Values(
        Cover{"blocker after the button in the tree", {{"name", "Screen"}, {"children", {kButton, Blocker()}}}, 0},
        Cover{"blocker before the button but on a higher layer",
              {{"name", "Screen"}, {"children", {Blocker({{"layer", 10}}), kButton}}}, 0},
        Cover{"blocker after the button but on a lower layer",
              {{"name", "Screen"}, {"children", {kButton, Blocker({{"layer", -1}})}}}, 1},
        Cover{"blocker inactive", {{"name", "Screen"}, {"children", {kButton, Blocker({{"active", false}})}}}, 1},
        Cover{"no blocker", {{"name", "Screen"}, {"children", {kButton}}}, 1}));

// Two active nodes of one name, apart: the name means the front-most one, and
// "Parent/Name" narrows to the one under that parent.
struct Twins {
    const char* line;
    int leftTaps, rightTaps;
};

void PrintTo(const Twins& c, std::ostream* os) { *os << c.line; }

class TapName : public ScriptRunnerTest, public ::testing::WithParamInterface<Twins> {};

// Both children have the same name and differ only by parent. The parents are 400 apart and the
// hit areas 100 wide, so they cannot overlap, and a click counts for exactly the twin the name
// resolved to. Both counters are checked, which catches a tap that lands on the wrong one.
TEST_P(TapName, ResolvesFrontMostFirstAndByParent) {
    auto twin = [](const char* parent, float x) {
        return json{{"name", parent},
                    {"pos", {x, 0}},
                    {"children", {{{"name", "Twin"}, {"components", {{{"type", "HitArea"}, {"size", {100, 100}}}}}}}}};
    };
    Node* screen = Build({{"name", "Screen"}, {"children", {twin("Left", -200), twin("Right", 200)}}});
    auto* left = screen->FindChild("Left/Twin")->AddComponent<TapCounter>();
    auto* right = screen->FindChild("Right/Twin")->AddComponent<TapCounter>();
    ScriptRunner& runner = Runner();
    Play(runner, std::string(GetParam().line) + "\nwait 2f\n");
    EXPECT_FALSE(runner.failed()) << runner.failure();
    EXPECT_EQ(left->taps, GetParam().leftTaps);
    EXPECT_EQ(right->taps, GetParam().rightTaps);
}

// Right comes after Left on the same layer, so it is the front-most and takes the plain "tap
// Twin". The last case shows that a path may name more than one ancestor.
INSTANTIATE_TEST_SUITE_P(Lines, TapName,
                         ::testing::Values(Twins{"tap Twin", 0, 1}, Twins{"tap Left/Twin", 1, 0},
                                           Twins{"tap Screen/Right/Twin", 0, 1}));

struct BadTap {
    const char* line;
    const char* message;
};

void PrintTo(const BadTap& c, std::ostream* os) { *os << c.line; }

class TapFails : public ScriptRunnerTest, public ::testing::WithParamInterface<BadTap> {};

// The leading "wait 1f" puts the bad line at 2. Hidden has a hit area but is inactive, and the
// existing Button sits under Other, so "Menu/Button" must fail instead of falling back to the bare
// name.
TEST_P(TapFails, WithItsLineAndWhy) {
    Build({{"name", "Hidden"}, {"active", false}, {"components", {{{"type", "HitArea"}, {"size", {100, 100}}}}}});
    Build({{"name", "Other"}, {"children", {{{"name", "Button"}}}}});
    ScriptRunner& runner = Runner();
    Play(runner, std::string("wait 1f\n") + GetParam().line + "\n");
    ASSERT_TRUE(runner.failed());
    EXPECT_NE(runner.failure().find(std::string("probe.script:2: ") + GetParam().line), std::string::npos)
        << runner.failure();
    EXPECT_NE(runner.failure().find(GetParam().message), std::string::npos) << runner.failure();
}

// An empty name, or a path ending in a slash, is a usage error rather than a search for a node
// without a name. Coordinates must be a whole word that reads as a finite number: "1.5abc" has
// text left over, "nan" is not finite, and 1e40 is beyond what a float can hold, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(Lines, TapFails,
                         ::testing::Values(BadTap{"tap Nobody", "no active node named Nobody"},
                                           BadTap{"tap Hidden", "no active node named Hidden"},
                                           BadTap{"tap Menu/Button", "no active node named Menu/Button"},
                                           BadTap{"tap", "usage: tap"},
                                           BadTap{"tap \"\"", "usage: tap"},
                                           BadTap{"tap Other/", "usage: tap"},
                                           BadTap{"tap-at 10 north", "X and Y must be numbers"},
                                           BadTap{"tap-at 1.5abc 2", "X and Y must be numbers"},
                                           BadTap{"tap-at 0 nan", "X and Y must be numbers"},
                                           BadTap{"tap-at 1e40 0", "X and Y must be numbers"}));

// --- Save values ------------------------------------------------------------

TEST_F(ScriptRunnerTest, SetIntWritesTheSaveAndExpectIntReadsIt) {
    ScriptRunner& runner = Runner();
    // -2147483648 is the lowest 32-bit integer, so the sign and the full range must survive the
    // trip. The script reads the values back itself, and the checks below read the store directly,
    // so a fault shared by the two commands would still show.
    Play(runner, "set int coins 12\nexpect int coins 12\nset int debt -2147483648\nexpect int debt -2147483648\n");
    EXPECT_FALSE(runner.failed()) << runner.failure();
    EXPECT_EQ(engine::SaveStore().Get("coins", 0), 12);
    EXPECT_EQ(engine::SaveStore().Get("debt", 0), INT32_MIN);
}

class SetIntRefuses : public ScriptRunnerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SetIntRefuses, ValuesThatAreNot32BitIntegers) {
    ScriptRunner& runner = Runner();
    Play(runner, GetParam());
    ASSERT_TRUE(runner.failed());
    EXPECT_NE(runner.failure().find("usage: set int KEY N"), std::string::npos) << runner.failure();
    // Has is asked instead of Get, because Get with a default of 0 could not tell a refused line
    // from one that stored 0.
    EXPECT_FALSE(engine::SaveStore().Has("coins"));
}

// 2147483648 is one above the highest 32-bit integer, 2147483647; it must be refused, not wrapped
// or cut to fit.
INSTANTIATE_TEST_SUITE_P(Lines, SetIntRefuses,
                         ::testing::Values("set int coins 2147483648", "set int coins twelve", "set int coins 1.5",
                                           "set int coins"));

// --- expect active / inactive -----------------------------------------------

struct ActiveCase {
    const char* line;
    bool passes;
};

void PrintTo(const ActiveCase& c, std::ostream* os) { *os << c.line; }

class ExpectActive : public ScriptRunnerTest, public ::testing::WithParamInterface<ActiveCase> {};

// Menu/Label is active; Panel is inactive, so Panel/Label is too, though its
// own flag is set.
TEST_P(ExpectActive, FollowsTheHierarchyAndNarrowsByParent) {
    Build({{"name", "Menu"}, {"children", {{{"name", "Label"}}}}});
    Build({{"name", "Panel"}, {"active", false}, {"children", {{{"name", "Label"}}}}});
    ScriptRunner& runner = Runner();
    Play(runner, GetParam().line);
    // Compares the outcome with the expected one, so a line that should fail but passes is caught
    // as well.
    EXPECT_EQ(!runner.failed(), GetParam().passes) << GetParam().line << "\n" << runner.failure();
}

// For the bare name Label, one of the two nodes is active, and that is enough: "expect active
// Label" passes and "expect inactive Label" fails. Panel/Label counts as inactive through its
// parent.
INSTANTIATE_TEST_SUITE_P(Lines, ExpectActive,
                         ::testing::Values(ActiveCase{"expect active Menu/Label", true},
                                           ActiveCase{"expect inactive Panel/Label", true},
                                           ActiveCase{"expect active Panel/Label", false},
                                           ActiveCase{"expect inactive Menu/Label", false},
                                           ActiveCase{"expect active Label", true},
                                           ActiveCase{"expect inactive Label", false},
                                           ActiveCase{"expect active Panel", false},
                                           ActiveCase{"expect inactive Menu", false}));

// --- call -------------------------------------------------------------------

// Called files are found next to the calling file, play in its place, and
// report their own lines; every fault of a call is found before anything runs.
TEST_F(ScriptRunnerTest, CallPlaysTheFileInPlaceRelativeToTheCaller) {
    WriteFile(dir_.path() / "scripts/main.script", "set int a 1\ncall common/first.script\nset int d 4\n");
    // "call second.script" is written inside common/ and must be looked up there; resolved against
    // main.script's directory, the file would not be found.
    WriteFile(dir_.path() / "scripts/common/first.script", "# from common/\nset int b 2\ncall second.script\n");
    // These expectations hold only if the lines before each call have already run, so they check
    // the order as well as the call.
    WriteFile(dir_.path() / "scripts/common/second.script", "expect int a 1\nexpect int b 2\nset int c 3\n");
    ScriptRunner& runner = Runner();
    ASSERT_TRUE(runner.Load((dir_.path() / "scripts/main.script").string())) << runner.failure();
    // No command here waits, so a single Tick plays all three files to the end.
    runner.Tick();
    EXPECT_TRUE(runner.finished());
    EXPECT_FALSE(runner.failed()) << runner.failure();
    EXPECT_EQ(engine::SaveStore().Get("c", 0), 3);
    EXPECT_EQ(engine::SaveStore().Get("d", 0), 4) << "the caller did not go on after the call";
}

TEST_F(ScriptRunnerTest, AFailureInACalledFileNamesItsLineAndTheCall) {
    WriteFile(dir_.path() / "main.script", "wait 1f\ncall part.script\n");
    WriteFile(dir_.path() / "part.script", "set int a 1\nexpect int a 2\n");
    ScriptRunner& runner = Runner();
    ASSERT_TRUE(runner.Load((dir_.path() / "main.script").string()));
    // Load reads from disk, while Play goes through LoadText, so the frames are driven by hand.
    // The script needs one frame for its wait and then reaches the call; the bound of five keeps a
    // stuck script from hanging the test.
    for (int i = 0; i < 5 && !runner.finished(); ++i) runner.Tick(), world_.Step(kStep);
    ASSERT_TRUE(runner.failed());
    EXPECT_NE(runner.failure().find("part.script:2: expect int a 2"), std::string::npos) << runner.failure();
    EXPECT_NE(runner.failure().find("called from " + (dir_.path() / "main.script").string() + ":2"), std::string::npos)
        << runner.failure();
}

// Calls are followed while loading, so a fault deep in a called file stops the script before its
// first line. Each main.script starts with a valid "set int before 1", whose effect must not
// appear even after a Tick.
TEST_F(ScriptRunnerTest, BadCallsFailTheLoadBeforeAnythingRuns) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;  // main.script first
        std::string failure;
    };
    // In the longer cycle main.script calls a.script, which calls sub/b.script, which calls
    // ../a.script. The last path is spelled differently but must be recognised as the same file,
    // and the expected text names the files without their directories.
    const Case cases[] = {
        {"a missing file", {{"main.script", "set int before 1\ncall nowhere.script\n"}}, "cannot read the called script"},
        {"a call without a file", {{"main.script", "set int before 1\ncall\n"}}, "call takes one file"},
        {"a file that calls itself", {{"main.script", "set int before 1\ncall main.script\n"}},
         "call cycle: main.script -> main.script"},
        {"a longer cycle",
         {{"main.script", "set int before 1\ncall a.script\n"}, {"a.script", "call sub/b.script\n"},
          {"sub/b.script", "call ../a.script\n"}},
         "call cycle: a.script -> b.script -> a.script"},
        {"an unknown command in a called file",
         {{"main.script", "set int before 1\ncall a.script\n"}, {"a.script", "set int x 1\nfly away\n"}},
         "a.script:2: fly away"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new directory for each case, so a file left by one case cannot satisfy a call in the
        // next.
        testdir::TempDir scripts("escape-script");
        for (const auto& [name, text] : c.files) WriteFile(scripts.path() / name, text);
        ScriptRunner& runner = Runner();
        EXPECT_FALSE(runner.Load((scripts.path() / "main.script").string()));
        EXPECT_TRUE(runner.failed());
        EXPECT_NE(runner.failure().find(c.failure), std::string::npos) << runner.failure();
        runner.Tick();
        EXPECT_EQ(engine::SaveStore().Get("before", 0), 0) << "a line before the bad call ran";
    }
}

// --- pause / resume, through the real app ------------------------------------

// Records what the app tells it and whether it was updated while paused.
class PauseRecorder : public engine::Component {
public:
    const char* TypeName() const override { return "PauseRecorder"; }
    void OnApplicationPause(bool p) override {
        calls.push_back(p);
        paused = p;
    }
    // The conditional picks which of the two counters to raise, going by the last pause call
    // received.
    void Update() override { (paused ? updatesWhilePaused : updates) += 1; }
    std::vector<bool> calls;
    bool paused = false;
    int updates = 0, updatesWhilePaused = 0;
};

// Plays through Application, because pausing is the app's work. The 10 frames waited while paused
// must still pass for the script, or "resume" would never be reached. The second "pause" comes
// when the game is already paused and must not be announced again, so exactly one true and one
// false are recorded.
TEST(ScriptPause, PauseAndResumeReachComponentsAndTheGameStandsStillBetween) {
    testdir::TempDir dir("escape-script");
    WriteFile(dir.path() / "pause.script", "wait 3f\npause\nwait 10f\npause\nresume\nwait 3f\n");
    engine::AppOptions options;
    options.headless = true;
    options.contentDir = ESCAPE_TEST_CONTENT;
    options.dataDir = dir.path().string();
    options.storePath = (dir.path() / "save.db").string();
    options.script = (dir.path() / "pause.script").string();
    engine::Application app(options);
    ASSERT_TRUE(app.Init());
    // Added after Init and before Run, so the recorder is in the world before the script's frames
    // are played.
    auto* recorder = app.world().CreateNode("Recorder")->AddComponent<PauseRecorder>();
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(recorder->calls, (std::vector<bool>{true, false}));
    EXPECT_EQ(recorder->updatesWhilePaused, 0);
    // The first wait accounts for 3 updates, so more than 3 shows that updating went on after
    // "resume".
    EXPECT_GT(recorder->updates, 3);
}

// --- The program: exit codes and messages ------------------------------------

struct ProcessCase {
    // Also names the case's output directory and, through the function at the end, the test, so it
    // must differ from case to case.
    const char* what;
    const char* script;  // nullptr: no script file at all
    int exitCode;
    std::vector<std::string> output;  // must all appear in what it printed
    bool directory = false;           // probe.script is a directory
};

void PrintTo(const ProcessCase& c, std::ostream* os) { *os << c.what; }

class ScriptProcess : public ::testing::TestWithParam<ProcessCase> {};

TEST_P(ScriptProcess, ExitsWithItsCodeAndSaysWhy) {
    const ProcessCase& c = GetParam();
    // Each case has its own output directory with its own data and save, so no case starts from
    // what another saved.
    const fs::path out = scripttest::FreshOutputDir(std::string("ScriptProcess/") + c.what);
    // With nullptr nothing is written, which leaves the path empty for the missing-script case;
    // the directory case then puts a directory at that path.
    if (c.script) WriteFile(out / "probe.script", c.script);
    if (c.directory) fs::create_directories(out / "probe.script");
    const auto run = scripttest::RunGame({"--headless", "--data-dir", (out / "data").string(), "--save",
                                          (out / "data" / "save.db").string(), "--script", "probe.script"},
                                         out, out / "stderr.txt");
    // Checked first and fatally, because an exit code means nothing for a process that did not
    // exit by itself.
    ASSERT_TRUE(run.exited) << run.Outcome() << "\n" << run.output;
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    for (const auto& text : c.output) EXPECT_NE(run.output.find(text), std::string::npos) << text << "\n" << run.output;
}

// The exit codes separate two kinds of failure: 2 when the script cannot be loaded, as with an
// unknown command or an unreadable file, and 1 when a loaded script fails while playing. In the
// monkey case the script sets ItemCount to 3 in a save without items, and the failure must name
// both the mismatch and the line with its seed.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptProcess,
    ::testing::Values(
        ProcessCase{"a script that passes", "until scene TitleScene\nexpect scene TitleScene\n", 0, {}},
        ProcessCase{"an unknown command",
                    "until scene TitleScene\nfly away\n",
                    2,
                    {"probe.script:2: fly away", "unknown command"}},
        ProcessCase{"a failed expectation",
                    "until scene TitleScene\n\nexpect scene Nope\n",
                    1,
                    {"probe.script:3: expect scene Nope", "the scene is TitleScene"}},
        ProcessCase{"an until that gives up",
                    "until scene Nope 30f\n",
                    1,
                    {"probe.script:1: until scene Nope 30f", "gave up waiting for scene Nope (the scene is TitleScene)"}},
        ProcessCase{"a missing script", nullptr, 2, {"probe.script: cannot read the script"}},
        ProcessCase{"a monkey on a broken save",
                    "set int ItemCount 3\nuntil scene TitleScene\nmonkey 5 seed 9\n",
                    1,
                    {"probe.script:3: monkey 5 seed 9", "ItemCount is 3 but the slots hold 0 items", "monkey 5 seed 9"}},
        ProcessCase{"a directory for a script", nullptr, 2, {"probe.script: cannot read the script (it is a directory)"}, true}),
    [](const ::testing::TestParamInfo<ProcessCase>& info) {
        std::string name = info.param.what;
        // googletest allows only letters, digits and underscores here, so "a failed expectation"
        // becomes "a_failed_expectation". The cast is needed because isalnum is undefined for
        // negative char values.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

}  // namespace
