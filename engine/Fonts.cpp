#include "engine/Fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {
namespace {
// The fonts open by size, all read from one copy of the font file in memory
// (each size is a face of its own; the file is read once, not once a size).
// Whatever is still open when the process ends is closed then (a program
// closes them itself before it shuts the font system down; tests that
// measure text often do not).
struct OpenFonts {
    std::vector<char> bytes;  // every open font reads from it: kept until they are closed
    std::map<int, TTF_Font*> bySize;
    ~OpenFonts() {
        if (TTF_WasInit())
            for (auto& [size, font] : bySize) TTF_CloseFont(font);
    }
};
OpenFonts& State() {
    static OpenFonts fonts;
    return fonts;
}
std::map<int, TTF_Font*>& Open() { return State().bySize; }
bool reportedFailure = false;

// The font file's bytes, read at the first size asked for; empty when it
// cannot be read.
const std::vector<char>& FontBytes(std::string& error) {
    OpenFonts& f = State();
    if (!f.bytes.empty()) return f.bytes;
    std::ifstream in(Resources::FontPath(), std::ios::binary);
    if (in) f.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (f.bytes.empty()) error = "cannot read the file";
    return f.bytes;
}
// A bold line from the regular one: each pixel takes the strongest coverage
// of the `extra` pixels to its left. SDL_ttf's own bold spaces the letters
// one way with HarfBuzz (the desktop's library) and another without (the
// browser's build), so the game makes its own, alike everywhere; and the one
// font serves both, where a bold face of its own would double the download.
SDL_Surface* Emboldened(SDL_Surface* regular, int extra) {
    SDL_Surface* in = SDL_ConvertSurfaceFormat(regular, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(regular);
    if (!in) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, in->w + extra, in->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out && SDL_LockSurface(in) == 0) {
        if (SDL_LockSurface(out) == 0) {
            for (int y = 0; y < in->h; ++y) {
                const auto* from = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(in->pixels) + y * in->pitch);
                auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
                for (int x = 0; x < out->w; ++x) {
                    uint32_t alpha = 0;
                    for (int k = std::max(0, x - extra); k <= std::min(x, in->w - 1); ++k) alpha = std::max(alpha, from[k] >> 24);
                    to[x] = alpha << 24 | 0xffffffu;  // the line is drawn white, tinted when copied
                }
            }
            SDL_UnlockSurface(out);
        }
        SDL_UnlockSurface(in);
    }
    SDL_FreeSurface(in);
    return out;
}
}  // namespace

TTF_Font* Fonts::Get(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 4, 512);
    auto& open = Open();
    if (auto it = open.find(pixelSize); it != open.end()) return it->second;
    std::string error;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (!reportedFailure) Log(std::string("font system unavailable: ") + SDL_GetError());
        reportedFailure = true;
        return nullptr;
    }
    const std::vector<char>& bytes = FontBytes(error);
    TTF_Font* font = nullptr;
    if (!bytes.empty()) {
        font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, pixelSize);
        if (!font) error = SDL_GetError();
    }
    if (!font) {
        if (!reportedFailure) Log("cannot open the font " + Resources::FontPath() + ": " + error);
        reportedFailure = true;
        return nullptr;
    }
    open[pixelSize] = font;
    return font;
}

std::string Fonts::Problem() {
    const std::string path = Resources::FontPath();
    const std::string name = "the font " + path.substr(Resources::ContentDir().size() + 1);
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return name + " cannot be read: " + ec.message();
    std::ifstream in(path, std::ios::binary);
    unsigned char head[12] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return name + " is cut short: " + std::to_string(size) + " bytes";
    const auto be32 = [](const unsigned char* p) {
        return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
    };
    const uint32_t tag = be32(head);
    if (tag == 0x74746366u) return "";  // a collection ("ttcf"): its fonts are checked as they open
    if (tag != 0x00010000u && tag != 0x4F54544Fu && tag != 0x74727565u)  // TrueType, "OTTO", "true"
        return name + ": field 'sfntVersion' is no font's";
    // Every table the directory names must lie inside the file.
    const unsigned tables = unsigned{head[4]} << 8 | head[5];
    for (unsigned i = 0; i < tables; ++i) {
        unsigned char entry[16];
        if (!in.read(reinterpret_cast<char*>(entry), sizeof entry))
            return name + " is cut short in its table directory (" + std::to_string(size) + " bytes)";
        const uint64_t end = uint64_t{be32(entry + 8)} + be32(entry + 12);
        if (end > size)
            return name + " is cut short: table '" + std::string(reinterpret_cast<const char*>(entry), 4) + "' ends at byte " +
                   std::to_string(end) + " of " + std::to_string(size);
    }
    return "";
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

namespace {
size_t CodePointLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xe) return 3;
    if ((lead >> 3) == 0x1e) return 4;
    return 1;  // a stray byte counts as one character
}

// What may not start a line: small kana, the long-vowel mark, closing
// brackets and punctuation (Japanese and Latin).
bool MayNotStartLine(const std::string& cp) {
    static const std::vector<std::string> marks = [] {
        std::vector<std::string> all;
        const std::string list =
            "ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶー」』）】〉》］｝、。，．：；！？～…・";
        for (size_t i = 0; i < list.size();) {
            const size_t n = CodePointLength(static_cast<unsigned char>(list[i]));
            all.push_back(list.substr(i, n));
            i += n;
        }
        for (const char* latin : {".", ",", "!", "?", ")", "]", "}", ":", ";"}) all.push_back(latin);
        return all;
    }();
    return std::find(marks.begin(), marks.end(), cp) != marks.end();
}

// What may not end a line: opening brackets.
bool MayNotEndLine(const std::string& cp) {
    for (const char* mark : {"「", "『", "（", "【", "〈", "《", "［", "｛", "(", "[", "{"})
        if (cp == mark) return true;
    return false;
}

int WidthOf(TTF_Font* font, const std::vector<std::string>& cps, size_t from, size_t to) {
    std::string s;
    for (size_t i = from; i < to; ++i) s += cps[i];
    int w = 0, h = 0;
    if (!s.empty()) TTF_SizeUTF8(font, s.c_str(), &w, &h);
    return w;
}

// Breaks one line to maxWidth: at the last space that fits where there is
// one, else between characters, moving the break back so that no line starts
// with a mark that may not start one nor ends with an opening bracket (a
// run of such marks too long for a line is broken anyway).
void WrapLine(TTF_Font* font, const std::string& line, int maxWidth, std::vector<std::string>& out) {
    std::vector<std::string> cps;
    for (size_t i = 0; i < line.size();) {
        const size_t n = CodePointLength(static_cast<unsigned char>(line[i]));
        cps.push_back(line.substr(i, n));
        i += n;
    }
    size_t start = 0;
    while (start < cps.size()) {
        size_t end = start + 1;  // one past the last character that fits
        while (end < cps.size() && WidthOf(font, cps, start, end + 1) <= maxWidth) ++end;
        if (end == cps.size()) {
            std::string rest;
            for (size_t i = start; i < end; ++i) rest += cps[i];
            out.push_back(rest);
            break;
        }
        size_t cut = end, next = end;
        size_t space = std::string::npos;
        for (size_t i = end; i > start; --i)
            if (cps[i] == " ") {
                space = i;
                break;
            }
        if (space != std::string::npos && space > start) {
            cut = space;
            next = space + 1;
        } else {
            while (cut > start + 1 && (MayNotStartLine(cps[cut]) || MayNotEndLine(cps[cut - 1]))) --cut;
            if (cut == start + 1 && (MayNotStartLine(cps[cut]) || MayNotEndLine(cps[cut - 1]))) cut = end;
            next = cut;
        }
        std::string piece;
        for (size_t i = start; i < cut; ++i) piece += cps[i];
        out.push_back(piece);
        start = next;
    }
    if (cps.empty()) out.push_back("");
}
}  // namespace

int Fonts::BoldWidening(int pixelSize) { return std::max(1, (pixelSize + 8) / 16); }

SDL_Surface* Fonts::RenderLine(const std::string& line, int pixelSize, int outlinePx, bool bold) {
    TTF_Font* font = Get(pixelSize);
    if (!font) return nullptr;
    // The font is shared by every text of that size: its rim is set for this
    // line alone.
    if (outlinePx > 0) TTF_SetFontOutline(font, outlinePx);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (outlinePx > 0) TTF_SetFontOutline(font, 0);
    return surface && bold ? Emboldened(surface, BoldWidening(pixelSize)) : surface;
}

std::vector<std::string> Fonts::WrapLines(const std::string& text, int pixelSize, int maxWidth, bool bold) {
    TTF_Font* font = Get(pixelSize);
    if (bold) maxWidth -= BoldWidening(pixelSize);
    if (!font || maxWidth <= 0) return SplitLines(text);
    std::vector<std::string> out;
    for (const auto& line : SplitLines(text)) WrapLine(font, line, maxWidth, out);
    return out;
}

void Fonts::Measure(const std::string& text, int pixelSize, float lineSpacing, int& width, int& height, bool bold) {
    width = height = 0;
    TTF_Font* font = Get(pixelSize);
    const auto lines = SplitLines(text);
    const int lineHeight = font ? TTF_FontLineSkip(font) : pixelSize;
    for (const auto& line : lines) {
        int w = 0, h = 0;
        if (font && !line.empty()) TTF_SizeUTF8(font, line.c_str(), &w, &h);
        if (bold && !line.empty()) w += BoldWidening(pixelSize);
        width = std::max(width, w);
    }
    height = static_cast<int>(lineHeight * lineSpacing * (lines.size() - 1) + lineHeight);
}

void Fonts::CloseAll() {
    for (auto& [size, font] : Open()) TTF_CloseFont(font);
    Open().clear();
    State().bytes.clear();  // read again at the next size: the content may have changed
}

}  // namespace engine
