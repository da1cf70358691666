#pragma once
// The language of one node of a layout, set in the layout itself. Overseas
// mode (any device language but Japanese) swaps what the entry gives, when
// the node is built and before it is ever drawn:
//   "english": "NEW GAME"              the node's text
//   "atlas"/"sprite"                   the node's picture (an English one)
//   "only": "Japanese" | "Overseas"    the node is shown in that mode alone
//   "pos": [x, y]                      the node's place (a label that stands
//                                      alone where the Japanese had two lines)
// Japanese mode keeps the node as the layout has it (apart from "only").
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Registry.h"

class Localized : public engine::Component {
    ENGINE_COMPONENT(Localized)
public:
    std::optional<std::string> english;
    std::string atlas, sprite;
    std::string only;  // empty: both modes
    std::optional<engine::Vec2> pos;

    void Configure(const nlohmann::json& fields) override;
    void Awake() override;
};
