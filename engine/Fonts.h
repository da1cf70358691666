#pragma once
// The game's one font, opened from the cooked content at the pixel sizes asked
// for. Text carries its own line breaks ("\n"); nothing is wrapped.
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Fonts {
public:
    // nullptr (logged once) when the font cannot be opened.
    static TTF_Font* Get(int pixelSize);
    static std::vector<std::string> SplitLines(const std::string& text);
    // Width and height in pixels of the text at that size, line by line.
    static void Measure(const std::string& text, int pixelSize, float lineSpacing, int& width, int& height);
    static void CloseAll();
};

}  // namespace engine
