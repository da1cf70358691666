#include "engine/Fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {
namespace {
std::map<int, TTF_Font*>& Open() {
    static std::map<int, TTF_Font*> fonts;
    return fonts;
}
bool reportedFailure = false;
}  // namespace

TTF_Font* Fonts::Get(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 4, 512);
    auto& open = Open();
    if (auto it = open.find(pixelSize); it != open.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (!reportedFailure) Log(std::string("font system unavailable: ") + TTF_GetError());
        reportedFailure = true;
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(Resources::FontPath().c_str(), pixelSize);
    if (!font) {
        if (!reportedFailure) Log("cannot open the font " + Resources::FontPath() + ": " + TTF_GetError());
        reportedFailure = true;
        return nullptr;
    }
    open[pixelSize] = font;
    return font;
}

std::vector<std::string> Fonts::SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t nl = text.find('\n', start);
        lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

void Fonts::Measure(const std::string& text, int pixelSize, float lineSpacing, int& width, int& height) {
    width = height = 0;
    TTF_Font* font = Get(pixelSize);
    const auto lines = SplitLines(text);
    const int lineHeight = font ? TTF_FontLineSkip(font) : pixelSize;
    for (const auto& line : lines) {
        int w = 0, h = 0;
        if (font && !line.empty()) TTF_SizeUTF8(font, line.c_str(), &w, &h);
        width = std::max(width, w);
    }
    height = static_cast<int>(lineHeight * lineSpacing * (lines.size() - 1) + lineHeight);
}

void Fonts::CloseAll() {
    for (auto& [size, font] : Open()) TTF_CloseFont(font);
    Open().clear();
}

}  // namespace engine
