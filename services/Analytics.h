#pragma once
// Named analytics events with optional integer parameters. Each event is one
// JSON line in "analytics.jsonl" of the user's data directory, and a debug log
// line.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class Analytics {
public:
    using Params = std::vector<std::pair<std::string, int32_t>>;
    static void SendEvent(const std::string& name, const Params& params = {});
    static std::string FilePath();
    // The line an event is written as.
    static std::string Line(const std::string& name, const Params& params, int64_t unixSeconds);
};
