#pragma once
// The game's one font, opened from the cooked content at the pixel sizes asked
// for. Text carries its own line breaks ("\n"); a text element may also ask to
// have long lines wrapped to its box. The font has no bold face: bold is
// drawn from the regular letters (RenderLine) and measured so here.
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace engine {

class Fonts {
public:
    // nullptr (logged once) when the font cannot be opened.
    static TTF_Font* Get(int pixelSize);
    // How many pixels wider a bold line is than the same line regular: bold
    // is the regular line with its strokes spread that far to the right.
    static int BoldWidening(int pixelSize);
    // One line drawn white on clear (or only its rim of `outlinePx`, larger by
    // that on each side), for the caller to tint and to free; nullptr when the
    // font or the memory is missing.
    static SDL_Surface* RenderLine(const std::string& line, int pixelSize, int outlinePx, bool bold);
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
