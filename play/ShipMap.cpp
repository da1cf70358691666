/*
 * Reads the room list in two passes and offers lookups on the result. The first pass builds each
 * row and checks its own fields; the second checks the links between rooms, which needs the full
 * room count. A failure in either pass throws a ContentError that names the row, so no partly
 * checked map is returned.
 */
#include "play/ShipMap.h"

#include <nlohmann/json.hpp>

#include "engine/Errors.h"
#include "frame/DataTable.h"

namespace {

// The arrow codes of the play screen (GameManager::SetArrow), with whether
// each shows the down button.
bool KnownArrow(const std::string& code, bool& down) {
    // A new arrow code has to be added here, or Read rejects the rooms that use it.
    static const std::pair<const char*, bool> codes[] = {{"N", false}, {"L", false}, {"R", false}, {"LR", false},
                                                         {"B", true},  {"BL", true}, {"BR", true}, {"A", true}};
    for (const auto& [name, shows] : codes)
        if (code == name) {
            // Written only on a match; for an unknown code the caller's value stays as it was, so
            // callers start from false.
            down = shows;
            return true;
        }
    return false;
}

std::vector<RoomRow> Read(const nlohmann::json& list) {
    std::vector<RoomRow> rooms;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = datatable::Where("Rooms", i);
        const auto& row = list[i];
        RoomRow room{.number = datatable::Number(row, i, "rooms", where),
                     .nameText = datatable::Text(row, "name", where),
                     .floor = datatable::Text(row, "floor", where),
                     .arrow = datatable::Text(row, "arrow", where),
                     .below = datatable::Int(row, "below", where),
                     .ways = {}};
        bool down = false;
        if (!KnownArrow(room.arrow, down)) throw engine::ContentError(where + ": no arrow code " + room.arrow);
        // The contains test must come first, since indexing a const JSON object with a missing key
        // is undefined. An empty list passes: such a room has no ways of its own.
        if (!row.contains("ways") || !row["ways"].is_array())
            throw engine::ContentError(where + ": \"ways\" must be a list");
        for (size_t w = 0; w < row["ways"].size(); ++w) {
            // Counted from 1 for the message, so the first entry is "way 1".
            const std::string at = where + " way " + std::to_string(w + 1);
            const auto& way = row["ways"][w];
            room.ways.push_back({.to = datatable::Int(way, "to", at),
                                 .taps = datatable::Texts(way, "taps", at),
                                 .needs = datatable::OptionalText(way, "needs", at)});
        }
        rooms.push_back(std::move(room));
    }
    if (rooms.empty()) throw engine::ContentError("Data/Rooms.json has no rooms");
    // Every way and every down button leads to a room of the map.
    const auto last = static_cast<int32_t>(rooms.size());
    // A way may lead to a room further down the list, so targets can only be checked once all rows
    // are read. With 10 rooms, a way to 10 passes while 0 and 11 throw.
    for (const RoomRow& room : rooms) {
        // Where takes the index from 0, hence one less than the room number.
        const std::string where = datatable::Where("Rooms", static_cast<size_t>(room.number - 1));
        if (room.below < 0 || room.below > last)
            throw engine::ContentError(where + ": below " + std::to_string(room.below) + " is no room");
        // Below 0 is fine for arrow "N", which has no down button, but not for "B", which shows
        // one.
        if (room.HasDownButton() && room.below == 0)
            throw engine::ContentError(where + ": its down button (arrow " + room.arrow + ") leads nowhere");
        for (const RoomWay& way : room.ways)
            if (way.to < 1 || way.to > last)
                throw engine::ContentError(where + ": a way to " + std::to_string(way.to) + ", no room");
    }
    return rooms;
}

}  // namespace

// An unknown code gives false, the same as a known code without the button.
bool RoomRow::HasDownButton() const {
    bool down = false;
    return KnownArrow(arrow, down) && down;
}

namespace ShipMap {

const std::vector<RoomRow>& Rooms() {
    static datatable::Kept<std::vector<RoomRow>> kept;
    return kept.Get("Rooms", "rooms", Read);
}

const RoomRow* Find(int32_t room) {
    return datatable::Numbered(Rooms(), room);
}

int32_t LastRoom() { return static_cast<int32_t>(Rooms().size()); }

}  // namespace ShipMap
