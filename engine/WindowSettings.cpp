#include "engine/WindowSettings.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace engine {
namespace {

nlohmann::json ReadFile(const std::string& path, bool& unreadable) {
    unreadable = false;
    std::ifstream in(path);
    if (!in) return nlohmann::json::object();
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        unreadable = true;
        return nlohmann::json::object();
    }
    return j;
}

bool Inside(int px, int py, const DisplayArea& d) {
    return px >= d.x && px < d.x + d.width && py >= d.y && py < d.y + d.height;
}

}  // namespace

std::optional<WindowState> WindowSettings::Load(const std::string& path) {
    bool unreadable = false;
    const nlohmann::json j = ReadFile(path, unreadable);
    if (unreadable) {
        Log("the settings file " + path + " cannot be read; the window opens at its default place");
        return std::nullopt;
    }
    if (!j.contains("window")) return std::nullopt;
    const auto& w = j["window"];
    auto integer = [&](const char* key) { return w.contains(key) && w[key].is_number_integer(); };
    if (!w.is_object() || !integer("x") || !integer("y") || !integer("width") || !integer("height")) {
        Log("the window entry of " + path + " is incomplete; the window opens at its default place");
        return std::nullopt;
    }
    WindowState s;
    s.x = w["x"].get<int>();
    s.y = w["y"].get<int>();
    s.width = w["width"].get<int>();
    s.height = w["height"].get<int>();
    s.fullscreen = w.value("fullscreen", false);
    if (s.width <= 0 || s.height <= 0) return std::nullopt;
    return s;
}

bool WindowSettings::Save(const std::string& path, const WindowState& s) {
    return SaveEntry(path, "window",
                     {{"x", s.x}, {"y", s.y}, {"width", s.width}, {"height", s.height}, {"fullscreen", s.fullscreen}});
}

nlohmann::json WindowSettings::LoadEntry(const std::string& path, const std::string& key) {
    bool unreadable = false;
    const nlohmann::json j = ReadFile(path, unreadable);
    return j.contains(key) ? j[key] : nlohmann::json();
}

bool WindowSettings::SaveEntry(const std::string& path, const std::string& key, const nlohmann::json& value) {
    bool unreadable = false;
    nlohmann::json j = ReadFile(path, unreadable);  // an unreadable file is replaced
    j[key] = value;
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << j.dump(2) << "\n";
        if (!out.flush()) {
            Log("cannot write the settings file " + temp);
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        Log("cannot replace the settings file " + path);
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

WindowState WindowSettings::Fit(WindowState s, const std::vector<DisplayArea>& displays) {
    if (displays.empty()) return s;
    // The display that holds the title bar (a point just inside the top-left).
    const DisplayArea* on = nullptr;
    for (const auto& d : displays)
        if (Inside(s.x + std::min(s.width / 2, 40), s.y + 10, d)) on = &d;
    const DisplayArea& d = on ? *on : displays.front();
    s.width = std::clamp(s.width, 1, d.width);
    s.height = std::clamp(s.height, 1, d.height);
    if (!on) {
        s.x = d.x + (d.width - s.width) / 2;
        s.y = d.y + (d.height - s.height) / 2;
    }
    return s;
}

}  // namespace engine
