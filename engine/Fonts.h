#pragma once
// The game's one font, opened from the cooked content at the pixel sizes asked
// for. Text carries its own line breaks ("\n"); a text element may also ask to
// have long lines wrapped to its box.
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Fonts {
public:
    // nullptr (logged once) when the font cannot be opened.
    // `bold`: the same font drawn heavier.
    static TTF_Font* Get(int pixelSize, bool bold = false);
    // Why the font file cannot serve, as one line naming it and what is
    // wrong (missing, no font, cut short); empty when it looks whole. Reads
    // only its table directory.
    static std::string Problem();
    static std::vector<std::string> SplitLines(const std::string& text);
    // The lines of the text, each longer line broken to fit `maxWidth` pixels:
    // at a space where there is one, else between characters, so that no line
    // starts with a small kana, ー, a closing bracket or a punctuation mark and
    // none ends with an opening bracket.
    static std::vector<std::string> WrapLines(const std::string& text, int pixelSize, int maxWidth,
                                              bool bold = false);
    // Width and height in pixels of the text at that size, line by line.
    static void Measure(const std::string& text, int pixelSize, float lineSpacing, int& width, int& height,
                        bool bold = false);
    static void CloseAll();
};

}  // namespace engine
