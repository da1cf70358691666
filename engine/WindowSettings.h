#pragma once
// The desktop window's place, size and full-screen state, kept in
// "settings.json" of the user's data directory so the next start opens the
// window where the player left it. A missing or damaged file reads as no
// stored state (a damaged one with one log line): a value of the wrong type,
// out of range or a size below kMinimumSize counts as missing. The file is
// written whole through a temporary file, so a crash mid-write keeps the old
// one, and a damaged file is replaced by a good one at the next save.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct WindowState {
    int x = 0, y = 0;           // top-left corner, in desktop coordinates
    int width = 0, height = 0;  // the windowed size, also kept while full screen
    bool fullscreen = false;
    bool operator==(const WindowState&) const = default;
};

struct DisplayArea {
    int x, y, width, height;
};

class WindowSettings {
public:
    // No window is smaller than this; a stored size below it is no size.
    static constexpr int kMinimumSize = 160;
    // Desktop coordinates beyond this are no place a window can be.
    static constexpr int kMaxCoordinate = 1 << 20;

    static std::optional<WindowState> Load(const std::string& path);
    // Writes the state under "window", keeping any other entries of the file.
    static bool Save(const std::string& path, const WindowState& state);
    // The stored state made to fit the displays there are now: a size larger
    // than the display it is on shrinks to it, and a window whose title bar
    // would lie on no display (a monitor unplugged since) moves to the centre
    // of the first one.
    static WindowState Fit(WindowState state, const std::vector<DisplayArea>& displays);

    // Another entry of the same file (the renderer's), read and written the
    // same way: null when the file or the entry is missing or damaged.
    static nlohmann::json LoadEntry(const std::string& path, const std::string& key);
    static bool SaveEntry(const std::string& path, const std::string& key, const nlohmann::json& value);
};

}  // namespace engine
