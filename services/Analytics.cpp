/*
 * Turns a named event into a single line of JSON, echoes it to the debug log and appends it to a
 * file. The file is opened anew for each event, so nothing is held between calls.
 */
#include "services/Analytics.h"

#include <chrono>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Platform.h"

std::string Analytics::FilePath() { return engine::Platform::DataDirectory() + "analytics.jsonl"; }

std::string Analytics::Line(const std::string& name, const Params& params, int64_t unixSeconds) {
    nlohmann::ordered_json j;
    j["event"] = name;
    // Set before the loop, so that an event without parameters still carries an empty object under
    // "params".
    j["params"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : params) j["params"][key] = value;
    j["time"] = unixSeconds;
    return j.dump();
}

void Analytics::SendEvent(const std::string& name, const Params& params) {
    if (name.empty()) {
        engine::Log("Tester analytics: an event without a name is dropped");
        return;
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const std::string line = Line(name, params, std::chrono::duration_cast<std::chrono::seconds>(now).count());
    engine::Log("Tester analytics " + line);
    std::ofstream out(FilePath(), std::ios::app);
    if (out) out << line << '\n';
    if (!out) engine::Log("Tester analytics: cannot write " + FilePath());
}
