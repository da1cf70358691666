#include "engine/WindowSettings.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace engine {
namespace {

// Deeper than any settings file of ours; a deeper one is damaged (and would
// take the stack with it in a recursive dump).
constexpr int kMaxDepth = 16;
// A file larger than this is no settings file of ours.
constexpr std::uintmax_t kMaxBytes = 1 << 20;

enum class FileState { Missing, Good, Damaged };

FileState ReadFile(const std::string& path, nlohmann::json& out, std::string& why) {
    out = nlohmann::json::object();
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) return FileState::Missing;
    if (!std::filesystem::is_regular_file(status)) {
        why = "it is not a file";
        return FileState::Damaged;
    }
    if (std::filesystem::file_size(path, ec) > kMaxBytes || ec) {
        why = ec ? ec.message() : "it is too large";
        return FileState::Damaged;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "it cannot be opened";
        return FileState::Damaged;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    bool tooDeep = false;
    auto bounded = [&](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > kMaxDepth) tooDeep = true;
        return !tooDeep;  // nothing deeper is kept
    };
    nlohmann::json j = nlohmann::json::parse(bytes, bounded, false);
    if (tooDeep) why = "it is nested deeper than " + std::to_string(kMaxDepth) + " levels";
    else if (j.is_discarded()) why = "it is no JSON";
    else if (!j.is_object()) why = "it is no JSON object";
    else {
        out = std::move(j);
        return FileState::Good;
    }
    return FileState::Damaged;
}

// A whole number in the range, or nothing: a value of another type counts as
// missing.
std::optional<int> Whole(const nlohmann::json& object, const char* key, int lo, int hi) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return std::nullopt;
    // A whole number beyond 63 bits is unsigned, and out of range anyway.
    if (it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(hi)) return std::nullopt;
    const auto v = it->get<std::int64_t>();
    if (v < lo || v > hi) return std::nullopt;
    return static_cast<int>(v);
}

bool Inside(std::int64_t px, std::int64_t py, const DisplayArea& d) {
    return px >= d.x && px < std::int64_t{d.x} + d.width && py >= d.y && py < std::int64_t{d.y} + d.height;
}

}  // namespace

std::optional<WindowState> WindowSettings::Load(const std::string& path) {
    nlohmann::json j;
    std::string why;
    const FileState file = ReadFile(path, j, why);
    if (file == FileState::Damaged) {
        Log("the settings file " + path + " cannot be read (" + why +
            "); the window opens at its default place, and the file is written anew at exit");
        return std::nullopt;
    }
    if (file == FileState::Missing || !j.contains("window")) return std::nullopt;
    const auto& w = j["window"];
    if (!w.is_object()) {
        Log("the window entry of " + path + " is no object; the window opens at its default place");
        return std::nullopt;
    }
    const auto x = Whole(w, "x", -kMaxCoordinate, kMaxCoordinate);
    const auto y = Whole(w, "y", -kMaxCoordinate, kMaxCoordinate);
    const auto width = Whole(w, "width", kMinimumSize, kMaxCoordinate);
    const auto height = Whole(w, "height", kMinimumSize, kMaxCoordinate);
    if (!x || !y || !width || !height) {
        Log("the window entry of " + path + " lacks a sound place or size; the window opens at its default place");
        return std::nullopt;
    }
    WindowState s;
    s.x = *x, s.y = *y, s.width = *width, s.height = *height;
    // Anything but true or false reads as windowed.
    const auto fullscreen = w.find("fullscreen");
    if (fullscreen != w.end() && !fullscreen->is_boolean())
        Log("the full-screen entry of " + path + " is neither true nor false; the window opens windowed");
    s.fullscreen = fullscreen != w.end() && fullscreen->is_boolean() && fullscreen->get<bool>();
    return s;
}

bool WindowSettings::Save(const std::string& path, const WindowState& s) {
    return SaveEntry(path, "window",
                     {{"x", s.x}, {"y", s.y}, {"width", s.width}, {"height", s.height}, {"fullscreen", s.fullscreen}});
}

nlohmann::json WindowSettings::LoadEntry(const std::string& path, const std::string& key) {
    nlohmann::json j;
    std::string why;
    ReadFile(path, j, why);  // a damaged file reads as empty (the window's load says why)
    const auto it = j.find(key);
    return it == j.end() ? nlohmann::json() : *it;
}

bool WindowSettings::SaveEntry(const std::string& path, const std::string& key, const nlohmann::json& value) {
    nlohmann::json j;
    std::string why;
    ReadFile(path, j, why);  // the other entries stay; a damaged file is replaced whole (its load said so)
    j[key] = value;
    const std::string temp = path + ".tmp";
    // A file that cannot be written now will not be written at the next
    // toggle either: it is said once.
    static std::string reported;
    const std::string lost = key == "window" ? "the window's place" : "its " + key + " entry";
    auto fail = [&](const std::string& line) {
        if (reported != path) Log(line + "; " + lost + " is not kept");
        reported = path;
        std::remove(temp.c_str());
        return false;
    };
    {
        std::ofstream out(temp, std::ios::trunc);
        out << j.dump(2) << "\n";
        if (!out.flush()) return fail("cannot write the settings file " + temp);
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot replace the settings file " + path);
    return true;
}

WindowState WindowSettings::Fit(WindowState s, const std::vector<DisplayArea>& displays) {
    if (displays.empty()) return s;
    // The display that holds the title bar (a point just inside the top-left).
    const DisplayArea* on = nullptr;
    for (const auto& d : displays)
        if (Inside(std::int64_t{s.x} + std::min(s.width / 2, 40), std::int64_t{s.y} + 10, d)) on = &d;
    const DisplayArea& d = on ? *on : displays.front();
    s.width = std::clamp(s.width, 1, std::max(d.width, 1));
    s.height = std::clamp(s.height, 1, std::max(d.height, 1));
    if (!on) {
        s.x = d.x + (d.width - s.width) / 2;
        s.y = d.y + (d.height - s.height) / 2;
    }
    return s;
}

}  // namespace engine
