#pragma once
// Drives the game from a plain text script, one command a line; a "#" at the
// start of a word (outside quotes) starts a comment. The runner acts as the
// player through the real input path and checks what it sees; the first
// unknown command or failed expectation stops the run with the file, the line
// and what was found.
//
// Between frames the app calls Tick(): commands run until one has to wait
// (a tap, a wait, an until); the game then steps on.
//
// "call FILE" plays another script in its place, FILE taken relative to the
// directory of the script that calls it. Called files are read when the
// script is loaded, so a missing file, a call cycle or an unknown command in
// a called file fails the load before anything runs; a failure inside one
// names its own file and line, and the line that called it.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class World;
class Node;

class ScriptRunner {
public:
    struct Result {
        enum Kind { Continue, WaitFrames, WaitUntil, Fail } kind = Continue;
        int frames = 0;
        std::function<bool()> until;  // for WaitUntil
        std::string message;         // for Fail
        // For WaitUntil: what it waited for and what it saw, asked when it gives up.
        std::function<std::string()> waitingFor;
        static Result Ok() { return {}; }
        static Result Error(std::string m) { return {Fail, 0, nullptr, std::move(m), {}}; }
        static Result Frames(int n) { return {WaitFrames, n, nullptr, {}, {}}; }
        static Result Until(std::function<bool()> p, int limit, std::function<std::string()> what) {
            return {WaitUntil, limit, std::move(p), {}, std::move(what)};
        }
        static Result Until(std::function<bool()> p, int limit, std::string what) {
            return Until(std::move(p), limit, [what] { return what; });
        }
    };
    using Args = std::vector<std::string>;
    using Command = std::function<Result(const Args&)>;

    struct Hooks {
        std::function<void(bool paused)> pause;             // the app goes to the background / returns
        std::function<bool(const std::string&)> screenshot;  // writes a PNG of the current frame
        double stepSeconds = 1.0 / 60.0;
    };

    ScriptRunner(World& world, Hooks hooks);
    // Adds a command, named by its first word or first two words ("expect flag").
    void Register(const std::string& name, Command command);
    bool Load(const std::string& path);
    bool LoadText(const std::string& text, const std::string& sourceName);

    // Runs commands until one waits or the script ends or fails.
    void Tick();
    bool finished() const { return finished_; }
    bool failed() const { return failed_; }
    const std::string& failure() const { return failure_; }

    // Active node by name, front-most first; "Parent/Child" narrows by parents.
    Node* FindActive(const std::string& path) const;
    // Any node of that name (active or not), for "expect inactive".
    Node* FindAny(const std::string& path) const;
    // Splits a line into words; "double quoted" words may hold spaces and \n;
    // an unquoted word that starts with "#" ends the line.
    static Args Split(const std::string& line);
    // "1.5s" (game time) or "32f" as frames at this run's step; false if neither.
    bool ParseWait(const std::string& word, int& frames) const;
    int FramesFor(double seconds) const;
    // How long an until waits unless told: 10 s of game time.
    int DefaultUntilFrames() const;
    // The app goes to the background (true) or comes back, as "pause" and
    // "resume" do, for commands that mix it into their own steps.
    void SetPaused(bool paused) {
        if (hooks_.pause) hooks_.pause(paused);
    }
    World& world() const { return world_; }

private:
    struct Line {
        int number;
        std::string text;
        std::string source;      // the file the line is in
        std::string calledFrom;  // "file:line" of the call that brought it in; empty at the top
    };
    // Appends the lines of `text` (from `sourceName`) to lines_, with the
    // lines of the files it calls in their places; `chain` holds the files
    // being read, outermost first.
    bool AddLines(const std::string& text, const std::string& sourceName, const std::string& calledFrom,
                  std::vector<std::string>& chain);
    void RegisterBuiltins();
    void FailAt(const Line& line, const std::string& what);
    // Runs game code for a command; an exception becomes the failure text.
    static bool Guarded(const std::function<void()>& fn, std::string& error);
    static bool Matches(const Node* n, const std::vector<std::string>& parts);

    World& world_;
    Hooks hooks_;
    std::string source_;
    std::vector<Line> lines_;
    size_t next_ = 0;
    std::map<std::string, Command> commands_;
    bool finished_ = false, failed_ = false;
    std::string failure_;
    int waitFrames_ = 0;
    Result pending_;  // an until in progress
    size_t pendingLine_ = 0;
    bool tapUpPending_ = false;
    float tapX_ = 0, tapY_ = 0;
};

}  // namespace engine
