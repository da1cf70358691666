#pragma once
// The debug log: developer lines to the platform log (stderr on desktop), never
// shown to the player. The most recent lines are kept in memory so that the
// script runner can check them.
#include <deque>
#include <string>

namespace engine {

// Any thread may log.
void Log(const std::string& line);
// Something is missing that the game goes on without (a sound, a picture):
// kept as "warning: " + line, and logged at the warning level.
void Warn(const std::string& line);
// Lines logged since the program started (the most recent 4096), for the
// main thread once no worker logs.
const std::deque<std::string>& LogHistory();
void ClearLogHistory();
// When false, lines are only kept in memory (tests that log on purpose).
void SetLogToStderr(bool enabled);

}  // namespace engine
