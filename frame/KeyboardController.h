#pragma once
// A desktop keyboard for a screen, set up in its layout. Every key presses a
// button the player could tap, through the real tap path, so a key obeys
// exactly what a tap there would: a popup's blocker swallows it, the
// button's own checks (popup, navigation lock, animation) apply, and during a
// fade a key does nothing at all.
//
// Escape closes the front-most popup (a node named "Popup_..." and its first
// close button shown, from `popupClose`); without a popup it presses the
// first shown button of `escape` (the detail view's close button, the hint
// screen's back button). `keys` maps other keys to buttons ("Left" to
// "LeftButton"), pressed only while shown.
//
//   {"type": "KeyboardController",
//    "popupClose": ["ButtonClose", "ButtonNo"],
//    "escape": ["ButtonBatsu"],
//    "keys": {"Left": "LeftButton", "Right": "RightButton", "Down": "DownButton"}}
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Registry.h"

class KeyboardController : public engine::Component {
    ENGINE_COMPONENT(KeyboardController)
public:
    void Configure(const nlohmann::json& fields) override;
    bool OnKey(const std::string& key) override;

    std::vector<std::string> popupClose{"ButtonClose"};
    std::vector<std::string> escape;
    std::map<std::string, std::string> keys;

private:
    void Escape();
    void Press(engine::Node* button);
};
