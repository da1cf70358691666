#pragma once
// A text element: lines split at "\n", aligned left, centre or right inside a
// box centred on the node (the box is only as wide as the text if none is set).
// With "wrap", lines wider than the box are broken to fit it. With
// "minFontSize", a text too big for its box is drawn smaller, down to that
// size, so that a longer language still fits. With "outline", each letter is
// drawn over a rim of that width in "outlineColor" (a comic's sound word on
// its picture); "bold" draws the letters heavier; the node's rotation turns
// the text with it.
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
    float minFontSize = 0;  // 0: always fontSize
    float outline = 0;      // canvas units; the rim adds as much on each side
    Color outlineColor{0, 0, 0, 1};
    bool bold = false;
    // The lines as drawn at that pixel size (wrapped to `boxWidthPx` with wrap).
    std::vector<std::string> Lines(int pixelSize, float boxWidthPx) const;
    // The size the text is drawn at, in canvas units: fontSize, or with
    // minFontSize and a box the largest size down to it at which the text fits.
    float FittedFontSize() const;
    // Whether the text at that size (canvas units) fits its box.
    bool FitsBoxAt(float size) const;
    Rect LocalBounds() const;

private:
    struct Fit {
        std::string text;
        float fontSize = 0, minFontSize = 0, outline = 0;
        bool bold = false;
        Vec2 box;
        float fitted = 0;
    };
    mutable Fit fit_;
};

}  // namespace engine
