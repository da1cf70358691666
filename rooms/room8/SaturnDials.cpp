/*
 * Turns the saved Saturn answers into sprites, so views that only display the dials match the
 * stand.
 */
#include "rooms/room8/SaturnDials.h"

#include "engine/Resources.h"
#include "frame/NodeParts.h"
#include "frame/UserData.h"

namespace room8 {

int32_t SavedDial(int32_t dial) {
    const int32_t value = UserData::GetSaturnQuestAnswer(dial);
    // A saved 0 or 5 becomes 1, keeping the sprite name within 1 to 4.
    return value >= 1 && value <= dialCount ? value : 1;
}

std::vector<std::string> SaturnNames() {
    std::vector<std::string> names;
    for (int32_t dial = 1; dial <= dialCount; ++dial) names.push_back("Saturn" + std::to_string(dial));
    return names;
}

void ShowSavedDials(const NodeMap& nodes, const std::string& spritePrefix) {
    const std::vector<std::string> names = SaturnNames();
    for (int32_t dial = 1; dial <= dialCount; ++dial) {
        // Dial 3 saved at 2 with prefix "PanelSaturn" gives "PanelSaturn3_2".
        const std::string sprite = spritePrefix + std::to_string(dial) + "_" + std::to_string(SavedDial(dial));
        // Dials count from 1, names from 0.
        GraphicOf(nodes.Get(names.at(static_cast<size_t>(dial - 1))))
            ->SetSprite(engine::Resources::LoadSprite("Images/Room8", sprite));
    }
}

}  // namespace room8
