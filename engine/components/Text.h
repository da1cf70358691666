#pragma once
// A text element: lines split at "\n", aligned left, centre or right inside a
// box centred on the node (the box is only as wide as the text if none is set).
// With "wrap", lines wider than the box are broken to fit it.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Registry.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

class Text : public Component {
    ENGINE_COMPONENT(Text)
public:
    void Configure(const nlohmann::json& fields) override;
    std::string text;
    float fontSize = 32;  // canvas units
    Color color{1, 1, 1, 1};
    TextAlign align = TextAlign::Center;
    float lineSpacing = 1.2f;
    Vec2 box;  // width, height in units; 0 = fit the text
    bool wrap = false;
    // The lines as drawn at that pixel size (wrapped to `boxWidthPx` with wrap).
    std::vector<std::string> Lines(int pixelSize, float boxWidthPx) const;
    Rect LocalBounds() const;
};

}  // namespace engine
