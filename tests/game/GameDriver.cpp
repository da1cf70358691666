#include "tests/game/GameDriver.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>

#include "engine/Tween.h"
#include "engine/components/HitArea.h"
#include "frame/BlackOutController.h"
#include "frame/UserData.h"
#include "play/Item.h"
#include "play/ShipMap.h"
#include "services/ads/HouseAdStage.h"

namespace gametest {

namespace fs = std::filesystem;

namespace {
constexpr double kRepeatGuard = 1.05;  // a node takes a second tap after 1 s
// One more than the 3-frame lock, the shortest gap after which the same node takes another chain
// tap.
constexpr int kChainFrames = 4;        // puzzle cells take quick taps
constexpr double kShownGuard = 0.35;   // a node takes taps 0.3 s after it is shown

// Starts at n itself, so a node counts as inside its own name; a null n gives false.
bool Inside(const engine::Node* n, const char* name) {
    for (; n; n = n->parent())
        if (n->name() == name) return true;
    return false;
}
}  // namespace

void GameDriver::SetUp() {
    RoomTest::SetUp();
    content_.reset();  // every room and popup of the game
}

bool GameDriver::Flag(const std::string& name) { return UserData::GetFlag(name); }

std::string GameDriver::Scene() const { return const_cast<GameDriver*>(this)->world().sceneName(); }

// Walks the draw order backwards, so of several active nodes with this name the one drawn last, in
// front, is tapped. True means that a tap was sent, not that the node accepted it; callers look at
// the game's state for that.
bool GameDriver::TapFront(const std::string& name) {
    const auto order = world().DrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        engine::Node* n = *it;
        if (n->name() != name || !n->activeInHierarchy()) continue;
        if (record) {
            // A script's tap releases a frame later; the wait keeps a frame to spare.
            const uint64_t now = frame();
            // recordedFrame_ is the frame the script has reached. After a tap at frame 100 it is
            // 101: a tap at 105 first writes "wait 5f", one at 102 writes no wait.
            if (now > recordedFrame_ + 1) record->push_back("wait " + std::to_string(now - recordedFrame_ + 1) + "f");
            record->push_back("tap " + name);
            recordedFrame_ = now + 1;
        }
        // Without a hit area the tap goes to the node's own origin in the world.
        auto* area = n->GetComponent<engine::HitArea>();
        TapAndStep(area ? area->CanvasCentre() : n->WorldMatrix().Apply({0, 0}));
        return true;
    }
    return false;
}

// Call this after a tap, before looking at the result. The first few frames let the tap start its
// fade or animation; then it waits for the fade to end, and after that for animations and tweens.
// Both waits are capped, at 600 and 1200 frames, so something that never ends cannot hang the
// test; the caller may then find it still running.
void GameDriver::Settle() {
    Steps(kChainFrames);
    bool faded = false;
    // faded is set in the loop's increment, so it stays false when no fade was running and the
    // extra wait below is skipped.
    for (int i = 0; i < 600 && BlackOutController::isBlackOuting; ++i, faded = true) Steps(1);
    if (faded) {
        LetViewStart();
        Seconds(kShownGuard);  // a new view ignores taps for 0.3 s
    }
    // Things that slide or fade away first (a lid, a tissue) before what lies under them.
    for (int i = 0; i < 1200 && (UserData::isAnimation || world().tweens().Count() > 0); ++i) Steps(1);
}

void GameDriver::Normalize() {
    for (int round = 0; round < 20; ++round) {
        Settle();
        // An advert over the screen (an interstitial as the play screen
        // starts, the title's) is closed first, as a player does.
        CloseFullScreenAdvert();
        const std::string scene = Scene();
        if (scene == "ClearScene") return;
        if (scene == "HintScene") {
            TapFront("ButtonBack");
            Seconds(1.5);
            continue;
        }
        if (scene == "MangaScene") {
            TapFront("ButtonNext");
            Seconds(0.8);
            continue;
        }
        if (scene == "TitleScene") {
            if (ViewUnder("Popup") == "Popup_Review") TapFront("ButtonLater");
            TapFront("ButtonContinue");
            Seconds(1.5);
            continue;
        }
        if (scene != "GameScene") {
            StartIn(1);
            continue;
        }
        const std::string popup = ViewUnder("Popup");
        if (popup == "Popup_Tutorial1") {
            TapFront("TapArea");
            Steps(kChainFrames);
            continue;
        }
        if (!popup.empty()) {
            TapFront("ButtonClose");
            continue;
        }
        if (!DetailShown().empty()) {
            if (!TapFront("DownButton")) TapFront("ButtonBatsu");
            Seconds(0.75);  // the navigation lock
            continue;
        }
        if (!world().FindByName("ArrowButton")) Seconds(0.5);
        return;
    }
}

void GameDriver::CloseFullScreenAdvert() {
    ads::HouseAdStage* stage = ads::HouseAdStage::Existing();
    if (!stage || !stage->fullScreenShowing()) return;
    for (int i = 0; i < 600 && !stage->closeAvailable(); ++i) Steps(1);
    TapAndStep(stage->CloseButtonCentre());
    Settle();
}

std::string GameDriver::ViewState() const {
    const std::string flags = "isAnimation " + std::to_string(UserData::isAnimation) + ", showPopup " +
                              std::to_string(UserData::showPopup) + ", isDetail " + std::to_string(UserData::isDetail) +
                              ", selected " + std::to_string(UserData::selectedItem) + ", fading " +
                              std::to_string(BlackOutController::isBlackOuting);
    if (Scene() != "GameScene") return flags + ", on " + Scene();
    return flags + ", room " + std::to_string(RoomShown()) + ", detail \"" + DetailShown() + "\", popup \"" +
           ViewUnder("Popup") + "\"";
}

bool GameDriver::GoTo(int32_t room, std::string& why) {
    for (int hop = 0; hop < 12; ++hop) {
        Normalize();
        if (Scene() != "GameScene") {
            why = "the game is on " + Scene();
            return false;
        }
        const int32_t here = RoomShown();
        if (here == room) return true;
        // The shortest way over the open ways.
        std::map<int32_t, const Way*> cameBy;
        std::deque<int32_t> queue{here};
        cameBy[here] = nullptr;
        while (!queue.empty() && !cameBy.count(room)) {
            const int32_t at = queue.front();
            queue.pop_front();
            for (const Way& way : SolutionWays())
                if (way.from == at && !cameBy.count(way.to) && (way.needs.empty() || Flag(way.needs))) {
                    cameBy[way.to] = &way;
                    queue.push_back(way.to);
                }
        }
        if (!cameBy.count(room)) {
            why = "no open way from room " + std::to_string(here) + " to room " + std::to_string(room);
            return false;
        }
        const Way* first = cameBy[room];
        while (first->from != here) first = cameBy[first->from];
        // A player whose tap was not taken (a node tapped a moment ago waits
        // a second for the next) taps again.
        for (int attempt = 0; attempt < 2 && RoomShown() == here; ++attempt) {
            if (attempt) Seconds(kRepeatGuard);
            for (const std::string& tap : first->taps) {
                if (!TapFront(tap)) {
                    why = "room " + std::to_string(here) + " shows no " + tap;
                    return false;
                }
                Settle();
            }
            Seconds(0.75);  // the navigation lock of the arrows
            Settle();
        }
        if (RoomShown() != first->to) {
            why = "the way from room " + std::to_string(here) + " did not lead to room " + std::to_string(first->to) +
                  " (" + ViewState() + ")";
            return false;
        }
        if (record && recordedRooms_.insert(first->to).second) {
            // A picture of each room as the player first walks in.
            const uint64_t now = frame();
            record->push_back("wait " + std::to_string(now - recordedFrame_ + 1) + "f");
            recordedFrame_ = now + 1;
            record->push_back("screenshot room" + std::to_string(first->to) + ".png");
        }
    }
    why = "lost on the way to room " + std::to_string(room);
    return false;
}

// An item already selected is not tapped again, since a second tap on a selected slot opens its
// popup. The result is what the game holds as selected after the tap, so a refused tap gives
// false.
bool GameDriver::SelectItem(int32_t item) {
    if (UserData::selectedItem == item) return true;
    for (int slot = 1; slot <= 6; ++slot)
        if (UserData::GetItemNumber(slot) == item) {
            TapFront("ItemSlot_" + std::to_string(slot));
            Steps(kChainFrames);
            return UserData::selectedItem == item;
        }
    return false;
}

// The blade shows in the screwdriver's popup (a second tap on its selected
// slot); a tap on the picture switches it.
bool GameDriver::SetBlade(bool slotted) {
    if (Flag("DeriverMinus") == slotted) return true;
    if (!SelectItem(ItemNumber(Item::Screwdriver))) return false;
    for (int slot = 1; slot <= 6; ++slot)
        if (UserData::GetItemNumber(slot) == 14) TapFront("ItemSlot_" + std::to_string(slot));
    Settle();
    LetViewStart();
    TapFront("Item");
    Steps(kChainFrames);
    TapFront("ButtonClose");
    Settle();
    return Flag("DeriverMinus") == slotted;
}

// Works out from the saved values how many taps bring each cell to its answer; cells and their
// keys are numbered from 1. It is false only if a cell cannot be found. Whether the taps were
// taken shows later, in the step's flag.
bool GameDriver::SetPuzzle(const Puzzle& p) {
    for (size_t i = 0; i < p.answer.size(); ++i) {
        const std::string cell = p.cellPrefix + std::to_string(i + 1);
        const std::string key = p.saveKey + std::to_string(i + 1);
        int taps = 0;
        if (p.onOff) {
            taps = (UserData::GetInt(key) == 1) != (p.answer[i] == 1) ? 1 : 0;
        } else {
            // Each tap moves a cell one value up, and from lastValue back to firstValue. With
            // values 1 to 4, a stored 3 and the answer 1, (1 - 3) % 4 is -2 in C++; adding 4 gives
            // 2 taps, 3 to 4 to 1. A value outside the range, such as 0 for a missing key, counts
            // as firstValue.
            int32_t value = UserData::GetInt(key);
            if (value < p.firstValue || value > p.lastValue) value = p.firstValue;
            const int32_t range = p.lastValue - p.firstValue + 1;
            taps = ((p.answer[i] - value) % range + range) % range;
        }
        for (int t = 0; t < taps; ++t) {
            if (!TapFront(cell)) return false;
            Steps(kChainFrames);
        }
    }
    return true;
}

bool GameDriver::TryStep(const Step& step, std::string& why) {
    if (TryStepTaps(step, why)) return true;
    // A tap meant to open the way may already have done the step (with the
    // door open, the first tap on it enters the bay and the next launches
    // the pod): the game has moved on to its ending, and the step is done.
    if (killAfter < 0 && !step.done.empty() && Flag(step.done)) {
        Settle();
        return true;
    }
    return false;
}

bool GameDriver::TryStepTaps(const Step& step, std::string& why) {
    if (!GoTo(step.room, why)) return false;
    std::map<std::string, int> times;
    for (const std::string& tap : step.open) {
        if (times[tap]++) Seconds(kRepeatGuard);
        if (!TapFront(tap)) {
            why = "no " + tap + " to open";
            return false;
        }
        Settle();
    }
    times.clear();
    if (step.blade != Blade::Any && !SetBlade(step.blade == Blade::Slotted)) {
        why = "the screwdriver's blade does not change";
        return false;
    }
    if (step.item && !SelectItem(step.item)) {
        why = "item " + std::to_string(step.item) + " is not in the bag";
        return false;
    }
    if (step.puzzle && !SetPuzzle(*step.puzzle)) {
        why = "the puzzle's cells do not answer";
        return false;
    }
    for (const std::string& tap : step.taps) {
        if (times[tap]++) Seconds(kRepeatGuard);
        if (step.item && !SelectItem(step.item)) {
            why = "item " + std::to_string(step.item) + " is not in the bag";
            return false;
        }
        if (!TapFront(tap)) {
            why = "no " + tap + " to tap (" + ViewState() + ")";
            return false;
        }
        if (killAfter >= 0 && &tap == &step.taps.back()) break;  // no settling: cut it off
        Settle();
        Seconds(kShownGuard);  // what the tap showed takes taps 0.3 s later
    }
    if (killAfter >= 0) {
        Seconds(killAfter);
        cutOff = UserData::isAnimation || world().tweens().Count() > 0;
        KillAndRestart();
        why = "killed in the middle of " + step.what;
        return false;
    }
    if (step.wait > 0) Seconds(step.wait);
    Settle();
    if (step.done.empty()) {
        if (!step.shows.empty() && world().FindByName(step.shows)) return true;
        why = step.shows + " does not show after " + step.what;
        return false;
    }
    if (StepDone(step)) return true;
    why = step.done + " is not set after " + step.what;
    if (ViewUnder("Popup") == "Popup_ItemMax") why += " (the bag is full)";
    return false;
}

// A step with a flag is pending until the save has that flag, so progress lost in a restart is
// made up again. A step without one is pending only while doLooks is on and it has not been done
// yet.
bool GameDriver::Pending(size_t i) const {
    const Step& step = SolutionSteps()[i];
    return step.done.empty() ? doLooks && !looked_.count(i) : !Flag(step.done);
}

// Steps without a flag count as done here, unlike in Pending, so PlayStretch passes over them.
bool GameDriver::StepDone(const Step& step) { return step.done.empty() || Flag(step.done); }

SolveResult GameDriver::Solve() {
    SolveResult result;
    const auto& steps = SolutionSteps();
    for (int round = 0; round < 4 * static_cast<int>(steps.size()); ++round) {
        Normalize();
        if (Flag("GameClear")) {
            result.kind = SolveResult::Cleared;
            return result;
        }
        bool progress = false;
        std::string firstWhy;
        size_t first = steps.size();
        for (size_t i = 0; i < steps.size() && !progress; ++i) {
            if (!Pending(i)) continue;
            if (first == steps.size()) first = i;
            std::string why;
            if (TryStep(steps[i], why)) {
                progress = true;
                ++result.stepsDone;
                if (steps[i].done.empty()) looked_.insert(i);
                if (record) RecordChecks(steps[i]);
                if (onStepDone) onStepDone(i);
            } else if (i == first) {
                firstWhy = why;
            }
        }
        if (first == steps.size()) {
            // Every step is done: the escape has been made.
            result.kind = Flag("GameClear") ? SolveResult::Cleared : SolveResult::DeadEnd;
            result.message = "every step is done but GameClear is not set";
            return result;
        }
        // The step that launches the pod ends the game: the scene it leaves
        // for shows no room to check its flag in.
        Normalize();
        if (Flag("GameClear")) {
            result.kind = SolveResult::Cleared;
            return result;
        }
        if (!progress) {
            result.kind = SolveResult::DeadEnd;
            result.step = first;
            result.message = "no step can be done; the first one not done (" + steps[first].what + "): " + firstWhy;
            return result;
        }
    }
    result.message = "the solver went round in circles";
    return result;
}

// What a tester checks after a step: its flag, the bag slots that changed
// and the count, the message shown.
void GameDriver::RecordChecks(const Step& step) {
    const uint64_t now = frame();
    if (now > recordedFrame_) record->push_back("wait " + std::to_string(now - recordedFrame_ + 1) + "f");
    recordedFrame_ = now + 1;
    record->push_back("# " + step.what);
    if (!step.done.empty()) record->push_back("expect flag " + step.done);
    if (!step.shows.empty()) record->push_back("expect active " + step.shows);
    bool bagChanged = false;
    for (int slot = 1; slot <= 6; ++slot) {
        const int32_t item = UserData::GetItemNumber(slot);
        // Compares with the bag as last recorded, so only changed slots get a check.
        if (item == recordedBag_[slot]) continue;
        record->push_back("expect int Item" + std::to_string(slot) + " " + std::to_string(item));
        recordedBag_[slot] = item;
        bagChanged = true;
    }
    if (bagChanged) record->push_back("expect int ItemCount " + std::to_string(UserData::GetInt("ItemCount")));
    if (Scene() == "GameScene" && world().FindByName("TextArea")) {
        std::string text = TextOf("NText"), quoted;
        // Escapes quotes and line breaks so that the message stays one quoted text on one line of
        // the script.
        for (char c : text) quoted += c == '"' ? std::string("\\\"") : c == '\n' ? std::string("\\n") : std::string(1, c);
        record->push_back("expect text NText \"" + quoted + "\"");
    }
    if (!Initializer::IsJapanese()) record->push_back("expect no-japanese");  // the view and its message
}

// Sets the flags of the steps before the given index and fills the bag from slot 1. Items {14, 3}
// give Item1 = 14, Item2 = 3 and ItemCount = 2. Slots beyond the list are not touched, so
// StartStretch erases the store first.
void GameDriver::SaveBefore(size_t step, const std::vector<int32_t>& items) {
    for (size_t i = 0; i < step; ++i)
        if (!SolutionSteps()[i].done.empty()) UserData::SetFlag(SolutionSteps()[i].done, true);
    for (size_t slot = 0; slot < items.size(); ++slot) UserData::SetInt("Item" + std::to_string(slot + 1), items[slot]);
    UserData::SetInt("ItemCount", static_cast<int32_t>(items.size()));
}

// The save must be complete before the restart, which begins the game from it.
void GameDriver::StartStretch(const Stretch& stretch) {
    engine::SaveStore().DeleteAll();
    UserData::SetFlag("TutorialFinish", true);
    SaveBefore(StepIndex(stretch.first), stretch.bag);
    KillAndRestart();
}

// Unlike Solve, this keeps strictly to the order of the steps, last one included, and stops at the
// first that fails.
bool GameDriver::PlayStretch(const Stretch& stretch, std::string& why) {
    for (size_t i = StepIndex(stretch.first); i <= StepIndex(stretch.last); ++i) {
        const Step& step = SolutionSteps()[i];
        if (StepDone(step)) continue;
        if (!TryStep(step, why)) {
            why = step.what + ": " + why;
            return false;
        }
    }
    return true;
}

void GameDriver::KillAndRestart() {
    // Nothing of the process survives but the save; the game starts again
    // at its title, which clears what a screen left in the save for the
    // next one ("IsHint"), and goes on from there as a player does.
    GameManager::isPushReload = false;
    const std::string language = Initializer::language;
    ReopenSave();
    RestartProcess();
    MakeFadeLayer();
    Sound::Initialize();
    Initializer::language = language;
    world().LoadScene("TitleScene");
    LetViewStart();
    Seconds(kShownGuard);
    Normalize();
}

void GameDriver::RandomPlay(std::mt19937& rng, int actions) {
    const auto pick = [&rng](size_t n) { return n == 0 ? size_t(0) : static_cast<size_t>(rng() % n); };
    // What the room or the open view offers to tap (the bag, the arrows, the
    // message line and the adverts are chosen on their own).
    const auto inTheView = [this] {
        std::vector<std::string> names;
        for (engine::Node* n : world().DrawOrder())
            if (n->GetComponent<engine::HitArea>() && (Inside(n, "Room") || Inside(n, "Detail") || Inside(n, "Popup")))
                names.push_back(n->name());
        return names;
    };
    for (int a = 0; a < actions; ++a) {
        if (Scene() != "GameScene") Normalize();
        const uint32_t kind = rng() % 100;
        if (kind < 40) {
            const auto names = inTheView();
            if (!names.empty()) TapFront(names[pick(names.size())]);
        } else if (kind < 58) {
            // An item selected and tried on something of the view.
            TapFront("ItemSlot_" + std::to_string(1 + pick(6)));
            Steps(kChainFrames);
            const auto names = inTheView();
            if (rng() % 2 && !names.empty()) TapFront(names[pick(names.size())]);
        } else if (kind < 66) {
            // Anywhere on the screen (the adverts aside).
            TapAndStep({static_cast<float>(pick(700)) - 350, static_cast<float>(pick(1000)) - 500});
        } else if (kind < 74) {
            // Leave whatever view is up in the middle of its animation.
            Steps(static_cast<int>(pick(30)));
            TapFront("DownButton");
        } else if (kind < 82) {
            // Walk to another room of the ship, by whatever way is open.
            std::string why;
            GoTo(1 + static_cast<int32_t>(pick(static_cast<size_t>(ShipMap::LastRoom()))), why);
        } else if (kind < 90) {
            world().BroadcastPause(true);
            world().BroadcastPause(false);
        } else if (kind < 95) {
            // A kill right in the middle of what a tap started.
            const auto names = inTheView();
            if (!names.empty()) TapFront(names[pick(names.size())]);
            Steps(1 + static_cast<int>(pick(40)));
            KillAndRestart();
            continue;
        } else {
            KillAndRestart();
            continue;
        }
        // Anything from a quick next tap to a calm look.
        Steps(1 + static_cast<int>(pick(rng() % 2 ? 8 : 70)));
    }
}

void GameDriver::SaveTo(const std::string& file) {
    const std::string path = engine::SaveStore().Path();
    // Closed for the copy, because a SQLite file copied while in use can lack what is still in its
    // write-ahead log. The path is read beforehand and used to open the store again.
    engine::SaveStore().Close();
    fs::copy_file(path, file, fs::copy_options::overwrite_existing);
    ASSERT_TRUE(engine::SaveStore().Open(path));
}

void GameDriver::LoadFrom(const std::string& file) {
    const std::string path = engine::SaveStore().Path();
    engine::SaveStore().Close();
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ec;
        fs::remove(path + suffix, ec);
    }
    fs::copy_file(file, path, fs::copy_options::overwrite_existing);
    // A game killed mid-play leaves its last commits in the log beside the file.
    std::error_code ec;
    if (fs::exists(file + "-wal", ec)) fs::copy_file(file + "-wal", path + "-wal", fs::copy_options::overwrite_existing);
    ASSERT_TRUE(engine::SaveStore().Open(path));
}

// Reads the store's file through a second, read-only connection and gives one "set int" line per
// entry, sorted by key. If the file or the query cannot be opened, the text is empty.
std::string GameDriver::SaveAsScript() const {
    std::string lines;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(engine::SaveStore().Path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* rows = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM kv ORDER BY key", -1, &rows, nullptr) == SQLITE_OK) {
            while (sqlite3_step(rows) == SQLITE_ROW)
                lines += "set int " + std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))) + " " +
                         std::to_string(sqlite3_column_int(rows, 1)) + "\n";
        }
        // Finalized before the close, since SQLite refuses to close a connection with a statement
        // still open. A null statement is accepted.
        sqlite3_finalize(rows);
    }
    // Needed after a failed open too, because SQLite usually hands out a connection even then.
    sqlite3_close(db);
    return lines;
}

}  // namespace gametest
