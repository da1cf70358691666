#pragma once
// The corridor's four Saturn dials, drawn in three places: the stand's
// close-up, where they are turned, and the control panel and the room, which
// show them as they were left. The close-up turns one sprite per dial, drawn
// with its ring 25 degrees anticlockwise from level; the smaller views pick a
// sprite per dial and value, drawn at the same tilts (a small sprite turned
// by the renderer loses its smooth edges).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/ObjectController.h"

namespace room8 {

inline constexpr int32_t dialCount = 4;
// The dial's turn in degrees (anticlockwise) for each value 1..4: value 1
// shows the ring from upper right to lower left, 2 level, 3 from lower right
// to upper left and 4 upright.
inline constexpr std::array<float, 5> saturnRotate = {0, 20, -25, -70, -115};

// The saved value of a dial as the stand shows it: one never turned (or a
// value no dial has) stands at 1, as the close-up puts it back.
int32_t SavedDial(int32_t dial);

// The Saturns a view shows the stand with, "Saturn1".."Saturn4".
std::vector<std::string> SaturnNames();
// Gives a view's Saturns the sprites of the dials' saved values: spritePrefix
// + dial + "_" + value, from "Images/Room8".
void ShowSavedDials(const NodeMap& nodes, const std::string& spritePrefix);

}  // namespace room8
