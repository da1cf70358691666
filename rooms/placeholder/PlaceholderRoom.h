#pragma once
// A room of the ship that is not built yet: its template shows a notice and
// the room's name, and the controller only gives the navigation a player
// needs to walk back. The layout may name nodes that lead to other rooms:
//   {"type": "PlaceholderWarpRoomController", "exits": {"WarpAreaRight": 3}}
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Errors.h"
#include "rooms/RoomController.h"

template <class Derived>
class PlaceholderRoom : public RoomController<Derived> {
public:
    void Configure(const nlohmann::json& fields) override {
        const nlohmann::json exits = fields.value("exits", nlohmann::json::object());
        for (const auto& [name, room] : exits.items()) {
            if (!room.is_number_integer()) throw engine::ContentError("exit " + name + " must name a room number");
            exits_[name] = room.template get<int32_t>();
        }
    }

protected:
    using RoomController<Derived>::RoomController;
    std::vector<RoomControllerBase::Tap> Taps() override {
        std::vector<RoomControllerBase::Tap> taps;
        for (const auto& [name, room] : exits_) taps.push_back({name, [this, room = room] { this->GoToRoom(room); }});
        return taps;
    }

private:
    std::map<std::string, int32_t> exits_;
};
