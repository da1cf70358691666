#pragma once
// The order the cockpit's lever console accepts (lever 1 is the left one, 2
// the right), as room 1's black-light wall mark shows it; index 0 holds 0.
#include <array>
#include <cstdint>

inline constexpr std::array<int32_t, 6> kLeverOrder = {0, 2, 1, 1, 2, 1};  // right, left, left, right, left
