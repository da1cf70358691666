#pragma once
// The 21 items of the game by name, numbered as in the item table
// (play/ItemSetting.cpp). Rooms name items only through this enum; the bag
// and the save store keep the numbers.
//
// Three stone plates and two keys share their names in the table; here the
// second and third are told apart by where they are used.
#include <cstdint>

enum class Item : int32_t {
    None = 0,
    Battery = 1,
    Antenna = 2,
    KeyBlueprint = 3,
    Iron = 4,
    ShowcaseKey = 5,  // opens room 3's showcase
    StonePlate = 6,   // room 4's left sub-engine
    ColdMeatBun = 7,
    WarmMeatBun = 8,
    LaserGun = 9,
    Saturn = 10,       // the Saturn ornament
    StonePlate2 = 11,  // room 4's right sub-engine
    FloorDoorKey = 12,
    Telescope = 13,
    Screwdriver = 14,
    Lever = 15,
    StonePlateBlueprint = 16,
    BlackLight = 17,
    Meteorite = 18,
    StonePlate3 = 19,  // room 4's centre sub-engine
    Button = 20,
    Memo = 21,
};

constexpr int32_t ItemNumber(Item item) { return static_cast<int32_t>(item); }
