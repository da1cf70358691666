/*
 * Turns a script into a flat list of lines and plays it a step at a time from Tick. Loading puts
 * called files in place of their call lines and checks each command name, so Tick can look
 * commands up without a further check. A command answers with a Result, which tells Tick to go on,
 * to wait some frames, to poll a condition or to fail. That waiting state lives in members between
 * ticks, as does the second half of a tap. Failures go through FailAt, which also ends the run.
 */
#include "engine/script/ScriptRunner.h"

#include <SDL.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/components/HitArea.h"
#include "engine/components/Text.h"
#include "engine/store/KeyValueStore.h"

namespace engine {
namespace {
// An until without a limit gives up after this much game time, whatever the
// frame rate.
constexpr double kDefaultUntilSeconds = 10;
// Longer waits are typing mistakes, not tests.
constexpr double kLongestWait = 1e6;

// "Popup/Close" gives two parts. An empty path gives none, and a trailing slash adds none.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::stringstream ss(path);
    for (std::string part; std::getline(ss, part, '/');) parts.push_back(part);
    return parts;
}

// The number must fill the word: for "12x" stoll stops after two of three characters, so the
// result is false. Overflow throws and is false as well.
bool ParseInt(const std::string& s, long long& out) {
    try {
        size_t used = 0;
        out = std::stoll(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

// "1.5s" -> seconds, "32f" -> frames.
bool ParseDuration(const std::string& s, double step, int& frames) {
    if (s.size() < 2) return false;
    try {
        size_t used = 0;
        const double v = std::stod(s.substr(0, s.size() - 1), &used);
        // stod also reads "inf" and "nan", hence the check for a finite value; comparing used
        // turns down "1.5xs".
        if (used != s.size() - 1 || !std::isfinite(v) || v < 0) return false;
        if (s.back() == 'f') {
            // Frames must be whole, and the limit keeps the cast to int in range.
            if (v != std::floor(v) || v > kLongestWait) return false;
            frames = static_cast<int>(v);
        } else if (s.back() == 's') {
            // Rounds up, so a wait is not cut short: at 60 steps a second 1.51s is 90.6 steps and
            // becomes 91 frames. The small slack keeps a quotient that lands a hair above a whole
            // number from costing an extra frame.
            const double n = std::ceil(v / step - 1e-6);
            if (n > kLongestWait) return false;
            frames = static_cast<int>(n);
        } else {
            return false;
        }
        return true;
    } catch (...) {
        return false;
    }
}
}  // namespace

ScriptRunner::ScriptRunner(World& world, Hooks hooks) : world_(world), hooks_(std::move(hooks)) { RegisterBuiltins(); }

bool ScriptRunner::ParseWait(const std::string& word, int& frames) const {
    return ParseDuration(word, hooks_.stepSeconds, frames);
}

int ScriptRunner::FramesFor(double seconds) const {
    return static_cast<int>(std::ceil(seconds / hooks_.stepSeconds - 1e-6));
}

int ScriptRunner::DefaultUntilFrames() const { return FramesFor(kDefaultUntilSeconds); }

// A name already in use is replaced, built-ins included. Commands have to be registered before the
// script is loaded, because LoadText refuses names it does not find.
void ScriptRunner::Register(const std::string& name, Command command) { commands_[name] = std::move(command); }

// Goes through the line once with two flags, one for being inside quotes and one for having begun
// a word. Quotes do not end a word, so ab"c d"e is the single word "abc de"; an unclosed quote
// runs to the end of the line.
ScriptRunner::Args ScriptRunner::Split(const std::string& line) {
    Args words;
    std::string word;
    bool quoted = false, inWord = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '\\' && i + 1 < line.size()) {
                const char e = line[++i];
                // Only n has a special meaning after a backslash; other characters stand for
                // themselves, which is how a quote or a backslash gets into quoted text.
                word += e == 'n' ? '\n' : e;
            } else if (c == '"') {
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == '#' && !inWord) {
            break;  // a comment to the end of the line
        } else if (c == '"') {
            // Beginning a word here makes "" count as an empty word, so a command can be given
            // empty text to compare with.
            quoted = inWord = true;
        } else if (c == ' ' || c == '\t') {
            if (inWord) words.push_back(word), word.clear(), inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

bool ScriptRunner::Load(const std::string& path) {
    auto cannot = [&](const std::string& why) {
        failed_ = finished_ = true;
        failure_ = path + ": cannot read the script" + why;
        Log(failure_);
        return false;
    };
    // A directory opens as a stream on some systems and then reads as empty:
    // it would pass as a script that does nothing.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return cannot(" (it is a directory)");
    std::ifstream in(path, std::ios::binary);
    if (!in) return cannot("");
    std::stringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return cannot("");
    return LoadText(ss.str(), path);
}

// Neither next_ nor finished_ is reset here, so a runner is meant for one script.
bool ScriptRunner::LoadText(const std::string& text, const std::string& sourceName) {
    source_ = sourceName;
    lines_.clear();
    std::vector<std::string> chain;
    if (!AddLines(text, sourceName, "", chain)) return false;
    // Unknown commands are found before anything runs.
    for (const auto& l : lines_) {
        const Args words = Split(l.text);
        // words[0] exists because AddLines drops blank and comment lines. A first word alone may
        // be unknown while the pair is known, as with "expect scene".
        const bool known = commands_.count(words[0]) || (words.size() > 1 && commands_.count(words[0] + " " + words[1]));
        if (!known) {
            FailAt(l, "unknown command: " + l.text);
            return false;
        }
    }
    return true;
}

namespace {
// An empty file and an unreadable one both give an empty string; ok tells them apart.
std::string ReadFile(const std::filesystem::path& path, bool& ok) {
    std::ifstream in(path);
    ok = static_cast<bool>(in);
    std::stringstream ss;
    if (ok) ss << in.rdbuf();
    return ss.str();
}

// The same file however it was named, for finding call cycles.
std::string FileKey(const std::filesystem::path& path) {
    // Resolves links and dots as far as the path exists, so "a/../b.txt" and "b.txt" get one key.
    // On an error the path is only tidied as text.
    std::error_code ec;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, ec);
    return (ec ? path.lexically_normal() : canonical).string();
}
}  // namespace

// Calls itself for each called file, so lines_ ends up in playing order. A false return has
// already been reported through FailAt.
bool ScriptRunner::AddLines(const std::string& text, const std::string& sourceName, const std::string& calledFrom,
                            std::vector<std::string>& chain) {
    chain.push_back(FileKey(sourceName));
    std::stringstream ss(text);
    int number = 0;
    for (std::string raw; std::getline(ss, raw);) {
        // Skipped lines are counted too, so the numbers in messages match the file.
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const size_t start = raw.find_first_not_of(" \t");
        if (start == std::string::npos || raw[start] == '#') continue;
        const Line line{number, raw.substr(start), sourceName, calledFrom};
        const Args words = Split(line.text);
        if (words.empty() || words[0] != "call") {
            lines_.push_back(line);
            continue;
        }
        if (words.size() != 2) {
            FailAt(line, "call takes one file: call FILE");
            return false;
        }
        // An absolute FILE replaces the directory part, as path joining does.
        const std::filesystem::path called = std::filesystem::path(sourceName).parent_path() / words[1];
        const std::string key = FileKey(called);
        // Only files still being read are in chain, so calling one file twice in a row is allowed.
        // If a.txt calls b.txt and that calls a.txt, the message reads "a.txt -> b.txt -> a.txt".
        for (size_t i = 0; i < chain.size(); ++i) {
            if (chain[i] != key) continue;
            std::string cycle;
            for (size_t j = i; j < chain.size(); ++j) cycle += std::filesystem::path(chain[j]).filename().string() + " -> ";
            FailAt(line, "call cycle: " + cycle + called.filename().string());
            return false;
        }
        bool readable = false;
        const std::string calledText = ReadFile(called, readable);
        if (!readable) {
            FailAt(line, "cannot read the called script " + called.string());
            return false;
        }
        if (!AddLines(calledText, called.string(), sourceName + ":" + std::to_string(number), chain)) return false;
    }
    chain.pop_back();
    return true;
}

bool ScriptRunner::Guarded(const std::function<void()>& fn, std::string& error) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        error = std::string("the command stopped with an error: ") + e.what();
    } catch (...) {
        error = "the command stopped with an unknown error";
    }
    return false;
}

// Sets both flags, so later ticks do nothing. A message looks like "main.txt:4: tap Play", with
// the reason indented on the next line.
void ScriptRunner::FailAt(const Line& line, const std::string& what) {
    failed_ = finished_ = true;
    failure_ = line.source + ":" + std::to_string(line.number) + ": " + line.text + "\n  " + what;
    if (!line.calledFrom.empty()) failure_ += "\n  (called from " + line.calledFrom + ")";
    Log("script failed: " + failure_);
}

// Compares from the last part upwards: "Popup/Close" needs a node Close directly under Popup, and
// whatever lies above Popup does not matter.
bool ScriptRunner::Matches(const Node* n, const std::vector<std::string>& parts) {
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (!n || n->name() != *it) return false;
        n = n->parent();
    }
    return true;
}

// Goes through the draw order backwards, so among nodes that share a name the one drawn last is
// taken.
Node* ScriptRunner::FindActive(const std::string& path) const {
    const auto parts = SplitPath(path);
    const auto order = world_.DrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (Matches(*it, parts)) return *it;
    return nullptr;
}

// Searches from the roots with its own stack. The last child pushed is looked at first, so do not
// count on which of several matches comes back.
Node* ScriptRunner::FindAny(const std::string& path) const {
    const auto parts = SplitPath(path);
    std::vector<Node*> stack(world_.roots().begin(), world_.roots().end());
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (Matches(n, parts)) return n;
        for (Node* c : n->children()) stack.push_back(c);
    }
    return nullptr;
}

// The order of the steps matters: an owed tap release goes first, then a frame wait, then a
// condition, and only then new commands.
void ScriptRunner::Tick() {
    if (finished_) return;
    // The press went out in the tick before. Returning here gives the game a step to handle the
    // release before the next command looks at the result.
    if (tapUpPending_) {
        world_.input().Queue(PointerAction::Up, {tapX_, tapY_});
        tapUpPending_ = false;
        return;
    }
    // A wait of 3 set in one tick returns in the next two and falls through in the third, so the
    // next command runs three ticks after the wait.
    if (waitFrames_ > 0 && --waitFrames_ > 0) return;
    if (pending_.kind == Result::WaitUntil) {
        bool reached = false;
        std::string error;
        if (!Guarded([&] { reached = pending_.until(); }, error)) {
            FailAt(lines_[pendingLine_], error);
            return;
        }
        if (!reached) {
            // The condition is tested before the count drops, so one that comes true on the last
            // allowed tick still passes. With a limit of 3 the run gives up on the third tick
            // after the command.
            if (--pending_.frames > 0) return;
            FailAt(lines_[pendingLine_], "gave up waiting for " + (pending_.waitingFor ? pending_.waitingFor() : "it"));
            return;
        }
        // Sets the kind back to Continue, so the next tick does not poll again, and lets go of the
        // stored callbacks.
        pending_ = {};
    }
    while (next_ < lines_.size()) {
        const Line& line = lines_[next_++];
        Args words = Split(line.text);
        std::string name = words[0];
        size_t used = 1;
        // The two-word name wins over a one-word command, and the arguments begin after the words
        // used.
        if (words.size() > 1 && commands_.count(words[0] + " " + words[1])) name = words[0] + " " + words[1], used = 2;
        Args args(words.begin() + used, words.end());
        Result r;
        std::string error;
        if (!Guarded([&] { r = commands_[name](args); }, error)) r = Result::Error(error);
        // A first check of an until that throws fails the line too.
        if (r.kind == Result::WaitUntil && !Guarded([&] { if (r.until()) r = Result::Ok(); }, error))
            r = Result::Error(error);
        // The continue goes on with the while loop, so commands that answer Ok run one after
        // another in the same tick.
        switch (r.kind) {
            case Result::Continue: continue;
            case Result::Fail: FailAt(line, r.message); return;
            case Result::WaitFrames: waitFrames_ = r.frames; return;
            case Result::WaitUntil:
                pending_ = std::move(r);
                // next_ has already moved on, so the waiting line is the one before it; a later
                // failure has to name that line.
                pendingLine_ = next_ - 1;
                return;
        }
    }
    // Reached once no line is left and nothing is waiting, so a script that ends in a wait
    // finishes in a later tick.
    finished_ = true;
}

void ScriptRunner::RegisterBuiltins() {
    // Gives an empty string when the argument count is right, and the usage text otherwise.
    auto need = [](const Args& a, size_t n, const char* usage) -> std::string {
        return a.size() == n ? std::string() : std::string("usage: ") + usage;
    };
    // Queues only the press. Tick sends the release at the stored point, so both land on the same
    // place even if the node moves in between.
    auto tapAt = [this](Vec2 p) {
        world_.input().Queue(PointerAction::Down, p);
        tapUpPending_ = true;
        tapX_ = p.x, tapY_ = p.y;
        return Result::Frames(1);
    };
    Register("tap", [=, this](const Args& a) {
        if (auto u = need(a, 1, "tap NodeName"); !u.empty()) return Result::Error(u);
        // Matches accepts any node when there are no parts, and SplitPath loses a trailing slash,
        // so such names are stopped here.
        if (a[0].empty() || a[0].front() == '/' || a[0].back() == '/' || a[0].find("//") != std::string::npos)
            return Result::Error("usage: tap NodeName (a name, or Parent/Child; \"" + a[0] + "\" is neither)");
        Node* n = FindActive(a[0]);
        if (!n) return Result::Error("no active node named " + a[0]);
        auto* area = n->GetComponent<HitArea>();
        // Without a hit area the tap goes to the node's own origin, carried into canvas units.
        const Vec2 centre = area ? area->CanvasCentre() : n->WorldMatrix().Apply({0, 0});
        return tapAt(centre);
    });
    // A key as the window passes it on (F11 and Alt+Enter stay with the
    // window); the next frame dispatches it.
    Register("key", [=, this](const Args& a) {
        if (auto u = need(a, 1, "key NAME (Escape, Left, Right, Down, ...)"); !u.empty()) return Result::Error(u);
        const SDL_Keycode code = SDL_GetKeyFromName(a[0].c_str());
        if (code == SDLK_UNKNOWN) return Result::Error("no key named " + a[0]);
        // The name is taken back from the key code so that the spelling is SDL's: "escape" is
        // queued as "Escape".
        world_.input().QueueKey(SDL_GetKeyName(code));
        return Result::Frames(1);
    });
    Register("tap-at", [=](const Args& a) {
        if (auto u = need(a, 2, "tap-at X Y (canvas units, origin at the centre, y up)"); !u.empty())
            return Result::Error(u);
        // The whole word must be the number: "1.5abc" is a typo, not 1.5.
        auto number = [](const std::string& word, float& out) {
            // strtof skips leading spaces and reads an empty word as 0 with nothing left over, so
            // both are ruled out first.
            if (word.empty() || std::isspace(static_cast<unsigned char>(word.front()))) return false;
            char* end = nullptr;
            errno = 0;
            out = std::strtof(word.c_str(), &end);
            return errno == 0 && *end == '\0' && std::isfinite(out) && std::fabs(out) <= 1e6f;
        };
        float x = 0, y = 0;
        if (!number(a[0], x) || !number(a[1], y))
            return Result::Error("X and Y must be numbers (canvas units), not \"" + a[0] + "\" \"" + a[1] + "\"");
        return tapAt({x, y});
    });
    Register("wait", [=, this](const Args& a) {
        int frames = 0;
        if (a.size() != 1 || !ParseWait(a[0], frames))
            return Result::Error("usage: wait 1.5s | wait 32f");
        // "wait 0f" goes straight on in the same tick.
        return frames > 0 ? Result::Frames(frames) : Result::Ok();
    });
    Register("until scene", [=, this](const Args& a) {
        // Holds the default, 600 frames at 60 steps a second, unless ParseWait overwrites it from
        // the second argument.
        int limit = DefaultUntilFrames();
        if (a.empty() || a.size() > 2 || (a.size() == 2 && !ParseWait(a[1], limit)))
            return Result::Error("usage: until scene NAME [10s|600f] (default 10s)");
        // Copied because the condition runs in later ticks, when the argument list is gone.
        const std::string scene = a[0];
        return Result::Until([this, scene] { return world_.sceneName() == scene; }, limit,
                             [this, scene] { return "scene " + scene + " (the scene is " + world_.sceneName() + ")"; });
    });
    Register("expect scene", [=, this](const Args& a) {
        if (auto u = need(a, 1, "expect scene NAME"); !u.empty()) return Result::Error(u);
        return world_.sceneName() == a[0] ? Result::Ok() : Result::Error("the scene is " + world_.sceneName());
    });
    Register("expect active", [=, this](const Args& a) {
        if (auto u = need(a, 1, "expect active NAME"); !u.empty()) return Result::Error(u);
        // FindAny is asked only after the active search has failed, to tell a hidden node from a
        // missing one.
        return FindActive(a[0]) ? Result::Ok()
                                : Result::Error(FindAny(a[0]) ? a[0] + " is inactive" : "no node named " + a[0]);
    });
    Register("expect inactive", [=, this](const Args& a) {
        if (auto u = need(a, 1, "expect inactive NAME"); !u.empty()) return Result::Error(u);
        // One active node of that name is enough to fail, even if others of the same name are
        // inactive.
        if (FindActive(a[0])) return Result::Error(a[0] + " is active");
        return FindAny(a[0]) ? Result::Ok() : Result::Error("no node named " + a[0]);
    });
    Register("expect text", [=, this](const Args& a) {
        if (auto u = need(a, 2, "expect text NAME \"text\""); !u.empty()) return Result::Error(u);
        Node* n = FindActive(a[0]);
        // An active node is preferred, but the text of an inactive one can be checked too.
        if (!n) n = FindAny(a[0]);
        auto* t = n ? n->GetComponent<Text>() : nullptr;
        if (!t) return Result::Error(n ? a[0] + " has no text" : "no node named " + a[0]);
        return t->text == a[1] ? Result::Ok() : Result::Error("the text is \"" + t->text + "\"");
    });
    Register("expect log", [=](const Args& a) {
        if (auto u = need(a, 1, "expect log \"text\""); !u.empty()) return Result::Error(u);
        for (const auto& line : LogHistory())
            if (line.find(a[0]) != std::string::npos) return Result::Ok();
        return Result::Error("no log line contains \"" + a[0] + "\"");
    });
    Register("expect int", [=](const Args& a) {
        long long v = 0;
        if (a.size() != 2 || !ParseInt(a[1], v)) return Result::Error("usage: expect int KEY N");
        // A missing key reads as 0, so expecting 0 also passes for a key that was never set.
        const int32_t got = SaveStore().Get(a[0], 0);
        return got == v ? Result::Ok() : Result::Error(a[0] + " is " + std::to_string(got));
    });
    Register("set int", [=](const Args& a) {
        long long v = 0;
        // The range is checked before the cast: 2147483647 is accepted, 2147483648 is refused.
        if (a.size() != 2 || !ParseInt(a[1], v) || v < INT32_MIN || v > INT32_MAX)
            return Result::Error("usage: set int KEY N (a 32-bit integer)");
        SaveStore().Set(a[0], static_cast<int32_t>(v));
        return Result::Ok();
    });
    Register("pause", [=, this](const Args& a) {
        if (!a.empty()) return Result::Error("usage: pause");
        // Without a hook the command just takes a frame, whereas a missing screenshot hook fails
        // its line.
        if (hooks_.pause) hooks_.pause(true);
        return Result::Frames(1);
    });
    Register("resume", [=, this](const Args& a) {
        if (!a.empty()) return Result::Error("usage: resume");
        if (hooks_.pause) hooks_.pause(false);
        return Result::Frames(1);
    });
    Register("screenshot", [=, this](const Args& a) {
        if (auto u = need(a, 1, "screenshot PATH"); !u.empty()) return Result::Error(u);
        if (!hooks_.screenshot || !hooks_.screenshot(a[0])) return Result::Error("cannot write " + a[0]);
        return Result::Ok();
    });
    Register("log", [=](const Args& a) {
        // Words are joined again with single spaces, so wider gaps survive only inside quotes.
        std::string line = "script:";
        for (auto& w : a) line += " " + w;
        Log(line);
        return Result::Ok();
    });
}

}  // namespace engine
