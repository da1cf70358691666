#pragma once
// The pedestal's four colour buttons, drawn by the same sprites in its
// close-up and, small, on the pedestal in the storage room. Value v of every
// button shows one colour with its shape: 1 red triangle, 2 purple diamond,
// 3 yellow circle, 4 blue star, 5 green square.
#include <cstdint>
#include <string>

namespace room1 {

inline std::string ColourButtonSprite(int32_t button, int32_t value) {
    return "DetailControlPanelR1_Button" + std::to_string(button) + "_" + std::to_string(value);
}

}  // namespace room1
