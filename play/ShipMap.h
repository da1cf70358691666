#pragma once
// The ship's map ("Data/Rooms.json"): one row per room, numbered 1..n without
// gaps. The play screen takes a room's name, its arrows and the room its down
// button leads back to from here; the hint screen's texts and the tests'
// solver read the floors and the ways between rooms. A new room is a folder
// of its own (rooms/roomN, content/Prefabs/RoomN) and a row here.
#include <cstdint>
#include <string>
#include <vector>

// A way out of a room by its own nodes (a door, a warp), open once the flag
// `needs` is set (empty: always).
struct RoomWay {
    int32_t to = 0;
    std::vector<std::string> taps;
    std::string needs;
};

struct RoomRow {
    int32_t number = 0;
    std::string nameText;  // text id of the name in the title bar
    std::string floor;     // "B1", "1", "2", ...
    std::string arrow;     // the navigation code of the room view ("N", "B", ...)
    int32_t below = 0;     // where the down button leads back to; 0: nowhere
    std::vector<RoomWay> ways;

    // The room view shows the down button.
    bool HasDownButton() const;
};

namespace ShipMap {

// Every row, by number; a broken map is a ContentError naming the row.
const std::vector<RoomRow>& Rooms();
// The row of a room number, or nullptr for a number the map lacks.
const RoomRow* Find(int32_t room);
// The highest room number.
int32_t LastRoom();

}  // namespace ShipMap
