#pragma once
// The item machine's two recipes, read by the machine's close-up and by the
// laboratory, whose machine shows the same state small: the monitor's outline
// while the card waits, the door up over the tray, what lies on it.
#include <string>

#include "play/Item.h"

namespace room2 {

struct MachineRecipe {
    Item blueprint, material, product;
    std::string cardFlag, materialFlag, completedFlag, takenFlag;
    // the close-up's nodes
    std::string monitor, materialNode, materialShine, productNode, productShine;
    std::string materialText;  // the text of a material taken back from the tray
    // the laboratory's nodes of the same things
    std::string roomMonitor, roomMaterial, roomProduct;
};

inline const MachineRecipe kKeyRecipe{
    Item::KeyBlueprint, Item::Iron, Item::ShowcaseKey,
    "UseItemKeyPanel", "UseItemIron", "KeyCompleted", "GetItemShowcaseKey",
    "MonitorKey", "Iron", "IronShine", "Key", "KeyShine", "GetItemIron",
    "MachineMonitorKey", "MachineIron", "MachineKey"};
inline const MachineRecipe kStonePlateRecipe{
    Item::StonePlateBlueprint, Item::Meteorite, Item::StonePlate3,
    "UseItemStonePlatePanel", "UseItemMeteorite", "StonePlateCompleted", "GetItemStonePlate3",
    "MonitorStonePlate", "Meteorite", "MeteoriteShine", "StonePlate", "StonePlateShine", "GetItemMeteorite",
    "MachineMonitorStonePlate", "MachineMeteorite", "MachineStonePlate"};
inline const MachineRecipe* const kMachineRecipes[] = {&kKeyRecipe, &kStonePlateRecipe};

}  // namespace room2
