/*
 * Lines from either entry point join one in-memory queue and then, unless muted, go to SDL. One
 * mutex covers both steps, so memory and platform log keep the same order.
 */
#include "engine/Log.h"

#include <SDL.h>

#include <mutex>

namespace engine {
namespace {
constexpr size_t kHistoryLimit = 4096;
std::deque<std::string>& History() {
    static std::deque<std::string> history;
    return history;
}
bool toStderr = true;
std::mutex writing;  // a worker may log while the game does
}  // namespace

namespace {
void Keep(const std::string& line) {
    auto& history = History();
    history.push_back(line);
    if (history.size() > kHistoryLimit) history.pop_front();
}
}  // namespace

void Log(const std::string& line) {
    std::lock_guard<std::mutex> lock(writing);
    Keep(line);
    // Passed through "%s" so that a percent sign in the line is not read as a format.
    if (toStderr) SDL_Log("%s", line.c_str());
}

void Warn(const std::string& line) {
    std::lock_guard<std::mutex> lock(writing);
    Keep("warning: " + line);
    if (toStderr) SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "%s", line.c_str());
}

const std::deque<std::string>& LogHistory() { return History(); }
void ClearLogHistory() { History().clear(); }
void SetLogToStderr(bool enabled) { toStderr = enabled; }

}  // namespace engine
