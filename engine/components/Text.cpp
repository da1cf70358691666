/*
 * Reads a text's settings from its layout, picks the size it is drawn at and works out the
 * rectangle it covers. LocalBounds asks FittedFontSize for the size, which tries sizes through
 * FitsBoxAt; both split the text with Lines and measure it through Fonts. The last fitted size is
 * kept in the component, so repeated queries need not measure again.
 */
#include "engine/components/Text.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/JsonFields.h"

#include "engine/Errors.h"
#include "engine/Fonts.h"
#include "engine/components/Graphic.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Text);

void Text::Configure(const nlohmann::json& f) {
    text = fields::String(f, "text", text);
    fontSize = fields::Float(f, "fontSize", fontSize);
    // Written as a negated range so that NaN is refused too.
    if (!(fontSize >= 1 && fontSize <= 1000)) throw ContentError("field 'fontSize' must be from 1 to 1000");
    if (f.contains("color")) color = ReadColor(f["color"], color);
    lineSpacing = fields::Float(f, "lineSpacing", lineSpacing);
    // Unlike the other fields, a missing "align" resets to centre instead of keeping the current
    // value; an unknown word also centres.
    const std::string a = fields::String(f, "align", "center");
    align = a == "left" ? TextAlign::Left : a == "right" ? TextAlign::Right : TextAlign::Center;
    if (f.contains("box")) {
        const auto b = fields::Floats<2>(f["box"], "box");
        box = {b[0], b[1]};
    }
    wrap = fields::Bool(f, "wrap", wrap);
    minFontSize = fields::Float(f, "minFontSize", minFontSize);
    // Compares with the fontSize read above, so that must be read first.
    if (minFontSize < 0 || minFontSize > fontSize) throw ContentError("field 'minFontSize' must be from 0 to fontSize");
    outline = fields::Float(f, "outline", outline);
    if (!(outline >= 0 && outline <= 50)) throw ContentError("field 'outline' must be from 0 to 50");
    if (f.contains("outlineColor")) outlineColor = ReadColor(f["outlineColor"], outlineColor);
    bold = fields::Bool(f, "bold", bold);
}

bool Text::FitsBoxAt(float size) const {
    const int px = static_cast<int>(size);
    std::string shown;
    for (const auto& line : Lines(px, box.x)) shown += (shown.empty() ? "" : "\n") + line;
    int w = 0, h = 0;
    Fonts::Measure(shown, px, lineSpacing, w, h, bold);
    const float rim = 2 * outline;
    // The rim counts on both sides: with outline 3, a box 200 wide takes text up to 194. A side of
    // 0 sets no limit.
    return (box.x <= 0 || w + rim <= box.x) && (box.y <= 0 || h + rim <= box.y);
}

float Text::FittedFontSize() const {
    if (minFontSize <= 0 || minFontSize >= fontSize || box.x <= 0) return fontSize;
    // An unfilled cache can't match: its minFontSize is 0, and only positive values get here.
    if (fit_.text == text && fit_.fontSize == fontSize && fit_.minFontSize == minFontSize && fit_.outline == outline &&
        fit_.bold == bold && fit_.box.x == box.x && fit_.box.y == box.y)
        return fit_.fitted;
    // Goes down in whole units without passing the minimum: from 32 with minimum 20.5 it ends at
    // 21 at the latest, even if the text still doesn't fit.
    float size = fontSize;
    while (size - 1 >= minFontSize && !FitsBoxAt(size)) size -= 1;
    fit_ = {text, fontSize, minFontSize, outline, bold, box, size};
    return size;
}

std::vector<std::string> Text::Lines(int pixelSize, float boxWidthPx) const {
    if (wrap && boxWidthPx > 0) return Fonts::WrapLines(text, pixelSize, static_cast<int>(boxWidthPx), bold);
    return Fonts::SplitLines(text);
}

Rect Text::LocalBounds() const {
    int w = 0, h = 0;
    std::string shown = text;
    const int size = static_cast<int>(FittedFontSize());
    if (wrap && box.x > 0) {
        shown.clear();
        for (const auto& line : Lines(size, box.x)) shown += (shown.empty() ? "" : "\n") + line;
    }
    Fonts::Measure(shown, size, lineSpacing, w, h, bold);
    // The box is a lower bound, so text that overflows it widens the rectangle.
    const float bw = std::max(box.x, w + 2 * outline), bh = std::max(box.y, h + 2 * outline);
    return {-bw / 2, -bh / 2, bw, bh};
}

}  // namespace engine
