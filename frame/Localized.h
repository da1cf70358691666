#pragma once
// The language of one node of a layout, set in the layout itself, applied
// when the node is built and before it is ever drawn:
//   "text": "Screens.Title.start"      the node's text, in the current
//                                      language (frame/Texts.h)
//   "textLanguage": "English"          ... in that language instead (the
//                                      small English line of a Japanese label)
// and for the overseas mode (any device language but Japanese), where a
// picture with Japanese words has an English twin:
//   "atlas"/"sprite"                   the node's picture (the twin)
//   "only": "Japanese" | "Overseas"    the node is shown in that mode alone
//   "pos": [x, y]                      the node's place (a label that stands
//                                      alone where the Japanese had two lines)
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Registry.h"

class Localized : public engine::Component {
    ENGINE_COMPONENT(Localized)
public:
    std::string text;  // a text key; empty: the layout's text stays
    std::string textLanguage;  // empty: the current language
    std::string atlas, sprite;
    std::string only;  // empty: both modes
    std::optional<engine::Vec2> pos;

    void Configure(const nlohmann::json& fields) override;
    void Awake() override;
};
