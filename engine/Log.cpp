#include "engine/Log.h"

#include <SDL.h>

namespace engine {
namespace {
constexpr size_t kHistoryLimit = 4096;
std::deque<std::string>& History() {
    static std::deque<std::string> history;
    return history;
}
bool toStderr = true;
}  // namespace

void Log(const std::string& line) {
    auto& history = History();
    history.push_back(line);
    if (history.size() > kHistoryLimit) history.pop_front();
    if (toStderr) SDL_Log("%s", line.c_str());
}

const std::deque<std::string>& LogHistory() { return History(); }
void ClearLogHistory() { History().clear(); }
void SetLogToStderr(bool enabled) { toStderr = enabled; }

}  // namespace engine
