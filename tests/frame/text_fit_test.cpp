// Every text of every language (and the pseudo language, English made 40%
// longer) laid out in its real box, the Text element of its layout: it must
// fit, at its own size or shrunk to no less than its minFontSize. A text
// element without a box of its own must fit the plate it sits on; on a
// plate, a text stays inside the rim where it stands and keeps clear of the
// arrow the picture draws and of the icons beside it. Japanese
// lines must break where Japanese allows. The texts a controller puts in a
// node are listed below; a node whose layout names its text (its Localized
// "text") is found in the layouts, so a new caption is covered unlisted.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/Fonts.h"
#include "engine/TextTable.h"
#include "engine/components/Text.h"
#include "frame/Texts.h"
#include "tests/frame/FrameFixture.h"

namespace frametest {
namespace {

namespace fs = std::filesystem;

// A text element of a layout and the texts it shows: the keys that start
// with `prefix` and end with `suffix`.
struct Slot {
    const char* layout;
    const char* node;
    const char* parent;  // the node's parent, where the name is not unique
    const char* prefix;
    const char* suffix;
};
constexpr Slot kSlots[] = {
    {"Scenes/GameScene", "NText", "", "TapTexts.", ""},
    {"Scenes/GameScene", "IText", "", "TapTexts.", ""},
    {"Scenes/GameScene", "RoomName", "", "Rooms.", ""},
    {"Prefabs/Popup/Popup_GetItem", "ItemName", "", "Items.", ""},
    {"Scenes/HintScene", "TextFirst", "", "Hints.", ".first"},
    {"Scenes/HintScene", "TextSecond", "", "Hints.", ".second"},
    {"Scenes/HintScene", "TextAnswer", "", "Hints.", ".answer"},
    {"Scenes/HintScene", "Title", "", "Screens.Hint.title", ""},
    {"Scenes/HintScene", "MenuNote", "", "Screens.Hint.menuNote", ""},
    {"Scenes/HintScene", "LabelHintFirst", "", "Screens.Hint.hintFirst", ""},
    {"Scenes/HintScene", "LabelHintSecond", "", "Screens.Hint.hintSecond", ""},
    {"Scenes/HintScene", "LabelAnswer", "", "Screens.Hint.answer", ""},
    {"Scenes/HintScene", "LabelMenuFirst", "", "Screens.Hint.allHints", ""},
    {"Scenes/HintScene", "LabelBack", "", "Screens.Hint.back", ""},
    {"Scenes/TitleScene", "Label", "ButtonStart", "Screens.Title.start", ""},
    {"Scenes/TitleScene", "Label", "ButtonContinue", "Screens.Title.continue", ""},
    {"Scenes/TitleScene", "ButtonPrivacyPolicy", "", "Screens.Title.privacyPolicy", ""},
    {"Scenes/ClearScene", "Label", "ButtonReview", "Screens.Clear.review", ""},
    {"Scenes/ClearScene", "Label", "ButtonTop", "Screens.Clear.toTitle", ""},
    {"Prefabs/Popup/Popup_ItemMax", "Text", "", "Popups.ItemMax.text", ""},
    {"Prefabs/Popup/Popup_Continue", "Text", "", "Popups.Continue.text", ""},
    {"Prefabs/Popup/Popup_Continue", "Label", "ButtonYes", "Popups.Continue.yes", ""},
    {"Prefabs/Popup/Popup_Continue", "Label", "ButtonNo", "Popups.Continue.no", ""},
    {"Scenes/MangaScene", "Label", "ButtonNext", "Screens.Story.next", ""},
    {"Scenes/MangaScene", "Label", "ButtonReturn", "Screens.Story.back", ""},
    {"Scenes/MangaScene", "Label", "ButtonSynopsis", "Screens.Story.synopsis", ""},
    {"Prefabs/Popup/Popup_Review", "Text", "", "Popups.Review.text", ""},
    {"Prefabs/Popup/Popup_Synopsis", "Text", "", "Popups.Synopsis.text", ""},
    {"Prefabs/Popup/Popup_ShowMovie", "Text", "", "Popups.ShowMovie.text", ""},
    {"Prefabs/Popup/Popup_ShowMovie", "LabelYes", "", "Popups.ShowMovie.yes", ""},
    {"Prefabs/Popup/Popup_ShowMovie", "LabelNo", "", "Popups.ShowMovie.no", ""},
    {"Prefabs/Popup/Popup_NoMovie", "Text", "", "Popups.NoMovie.text", ""},
    {"Prefabs/Popup/Popup_Tutorial1", "TapHint", "", "Popups.Tutorial.next", ""},
    {"Prefabs/Popup/Popup_Album", "Title", "", "Popups.Album.title", ""},
    {"Prefabs/Popup/Popup_Album", "LabelDelete", "", "Popups.Album.delete", ""},
    {"Prefabs/Popup/Popup_Album", "Message", "", "Popups.Album.", ""},
    {"Prefabs/SaveNotice", "Text", "", "Popups.SaveNotice.", ""},
};
// Room on a plate for its rim and outline, each side; a text on a whole
// screen or panel keeps to the screen's width less this.
constexpr float kPlateMargin = 20;
constexpr float kScreenWidth = 750;

struct Found {
    nlohmann::json text;   // the Text component
    float plateWidth = 0;  // the parent's image, 0 when it has none
    nlohmann::json node;   // the text's node
    nlohmann::json plate;  // its parent, null at a root
};

// A stretch of a plate, left to right, in units from the plate's centre.
struct Span {
    float from = 0, to = 0;
    std::string what;
};

// What the button pictures draw besides their plate (the arrow of the
// comic's NEXT and BACK, the hint screen's back arrow, the comic buttons'
// light stripe and lower rim), in units from the picture's centre, y up: a
// text whose letters reach from `low` to `high` keeps clear of it.
struct DrawnGlyph {
    const char* sprite;
    Span span;
    float low = -1e9f, high = 1e9f;
};
const DrawnGlyph kDrawnGlyphs[] = {
    {"ButtonNext", {48.5f, 81.5f, "its drawn arrow"}},
    {"ButtonReturn", {-81.5f, -48.5f, "its drawn arrow"}},
    {"HintBackPlate", {-79, -51, "its drawn arrow"}},
    {"ButtonNext", {-76.5f, 76.5f, "its light stripe"}, 25.5f, 31.5f},
    {"ButtonNext", {-107, 107, "its lower rim"}, -48, -34.5f},
    {"ButtonReturn", {-76.5f, 76.5f, "its light stripe"}, 25.5f, 31.5f},
    {"ButtonReturn", {-107, 107, "its lower rim"}, -48, -34.5f},
    {"ButtonSynopsis", {-85, 85, "its light stripe"}, 19.5f, 25.5f},
    {"ButtonSynopsis", {-112, 112, "its lower rim"}, -42, -28.5f},
};
// Room between a text and a glyph or icon beside it.
constexpr float kGlyphGap = 6;

std::string SpriteOf(const nlohmann::json& node, float* width = nullptr, float* height = nullptr) {
    for (const auto& c : node.value("components", nlohmann::json::array())) {
        if (c.value("type", "") != "Image") continue;
        const std::string name = c.value("sprite", "");
        if (width && height) {
            *width = *height = 0;
            if (c.contains("size")) {
                *width = c["size"][0].get<float>(), *height = c["size"][1].get<float>();
            } else {
                const auto atlas = engine::Resources::LoadAtlas(c.value("atlas", ""));
                const auto sprite = atlas->sprites.find(name);
                if (sprite != atlas->sprites.end())
                    *width = sprite->second->UnitWidth(), *height = sprite->second->UnitHeight();
            }
        }
        return name;
    }
    return "";
}

float ImageWidth(const nlohmann::json& node) {
    float w = 0, h = 0;
    SpriteOf(node, &w, &h);
    return w;
}

engine::Vec2 PosOf(const nlohmann::json& node) {
    if (!node.contains("pos")) return {};
    return {node["pos"][0].get<float>(), node["pos"][1].get<float>()};
}

// Where the text's node stands in that language: overseas, its Localized "pos".
engine::Vec2 TextPosIn(const nlohmann::json& node, const std::string& language) {
    if (language != "Japanese")
        for (const auto& c : node.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "Localized" && c.contains("pos")) return PosOf(c);
    return PosOf(node);
}

// What a text at `x` on the plate keeps clear of between heights `low` and
// `high` (its letters from `inkLow` to `inkHigh`): the glyphs the plate's
// picture draws, and the icons beside it.
std::vector<Span> KeepClear(const Found& f, float x, float low, float high, float inkLow, float inkHigh) {
    std::vector<Span> out;
    if (f.plate.is_null()) return out;
    const std::string plateSprite = SpriteOf(f.plate);
    for (const DrawnGlyph& g : kDrawnGlyphs)
        if (plateSprite == g.sprite && g.low < inkHigh && inkLow < g.high) out.push_back(g.span);
    for (const auto& sibling : f.plate.value("children", nlohmann::json::array())) {
        if (sibling.value("name", "") == f.node.value("name", "") || !sibling.value("active", true)) continue;
        float w = 0, h = 0;
        const std::string sprite = SpriteOf(sibling, &w, &h);
        const engine::Vec2 at = PosOf(sibling);
        if (sprite.empty() || w <= 0 || at.y + h / 2 <= low || at.y - h / 2 >= high) continue;
        if (at.x - w / 2 <= x && x <= at.x + w / 2) continue;  // a picture behind the text, not beside it
        out.push_back({at.x - w / 2, at.x + w / 2, "the icon " + sibling.value("name", "")});
    }
    return out;
}

// The heights a line's letters ink, in units from the middle of its line, y
// up; a text of several lines, or one the font cannot draw, takes its whole
// height `h`.
std::pair<float, float> InkRows(const std::vector<std::string>& lines, int px, const engine::Text& e, int h) {
    const std::pair<float, float> whole{-h / 2.0f, h / 2.0f};
    if (lines.size() != 1) return whole;
    SDL_Surface* line = engine::Fonts::RenderLine(lines[0], px, static_cast<int>(e.outline), e.bold);
    if (!line) return whole;
    int top = line->h, bottom = -1;
    SDL_LockSurface(line);
    for (int y = 0; y < line->h; ++y)
        for (int x = 0; x < line->w; ++x) {
            const auto* row = static_cast<const uint8_t*>(line->pixels) + y * line->pitch;
            Uint32 pixel = 0;
            std::memcpy(&pixel, row + x * line->format->BytesPerPixel, line->format->BytesPerPixel);
            Uint8 r, g, b, a;
            SDL_GetRGBA(pixel, line->format, &r, &g, &b, &a);
            if (a > 24) top = std::min(top, y), bottom = std::max(bottom, y);
        }
    SDL_UnlockSurface(line);
    const float middle = line->h / 2.0f;
    SDL_FreeSurface(line);
    if (bottom < 0) return whole;
    return {middle - bottom - 1, middle - top};
}

// The stretch a text of width `w` takes in its box at `x`.
Span Drawn(const engine::Text& element, float x, float w) {
    const float half = element.box.x > 0 ? element.box.x / 2 : w / 2;
    switch (element.align) {
        case engine::TextAlign::Left: return {x - half, x - half + w, "the text"};
        case engine::TextAlign::Right: return {x + half - w, x + half, "the text"};
        case engine::TextAlign::Center: break;
    }
    return {x - w / 2, x + w / 2, "the text"};
}

bool FindText(const nlohmann::json& node, const nlohmann::json* parent, const Slot& slot, Found& found) {
    if (node.value("name", "") == slot.node && (!*slot.parent || (parent && (*parent)["name"] == slot.parent))) {
        for (const auto& c : node.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "Text") {
                found = {c, parent ? ImageWidth(*parent) : 0, node, parent ? *parent : nlohmann::json()};
                return true;
            }
    }
    for (const auto& child : node.value("children", nlohmann::json::array()))
        if (FindText(child, &node, slot, found)) return true;
    return false;
}

std::vector<std::string> Languages() {
    std::vector<std::string> all{"Pseudo"};
    for (const auto& entry : fs::directory_iterator(fs::path(ESCAPE_TEST_CONTENT) / "Texts"))
        all.push_back(entry.path().stem().string());
    return all;
}

engine::TextTable TableOf(const std::string& language) {
    const std::string file = language == "Pseudo" ? "English" : language;
    std::vector<std::string> errors;
    engine::TextTable table = engine::FlattenTexts(*engine::Resources::LoadJson("Texts/" + file), errors);
    if (language == "Pseudo")
        for (auto& [key, text] : table) text = Texts::Pseudo(text);
    return table;
}

// Code points of a line, as text.
std::vector<std::string> Characters(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

bool In(const std::string& cp, const std::string& set) {
    for (const std::string& c : Characters(set))
        if (c == cp) return true;
    return false;
}
const std::string kNoLineStart = "ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶー」』）】、。，．：；！？～…";
const std::string kNoLineEnd = "「『（【";

// Where lines break against the rules, whether the wrapping or the writer
// broke them (a caption's lines are its own line breaks).
std::string BadBreak(const std::vector<std::string>& wrapped) {
    for (size_t i = 0; i + 1 < wrapped.size(); ++i) {
        const auto here = Characters(wrapped[i]), next = Characters(wrapped[i + 1]);
        if (here.empty() || next.empty()) continue;
        if (In(next.front(), kNoLineStart)) return "a line starts with " + next.front() + ": " + wrapped[i + 1];
        if (In(here.back(), kNoLineEnd)) return "a line ends with " + here.back() + ": " + wrapped[i];
    }
    return "";
}

// One text element and the texts it may show.
struct Case {
    std::string where;  // layout and node, for the message
    Found found;
    std::function<bool(const std::string& key)> shows;
    std::vector<std::string> languages;
};

// Every node of every layout whose Localized entry names the key of its text,
// with the languages it is shown in (a "textLanguage" shows that one alone).
void FindNamedTexts(const nlohmann::json& node, const nlohmann::json* parent, const std::string& layout,
                    const std::vector<std::string>& languages, std::vector<Case>& out) {
    nlohmann::json text;
    std::string key, only;
    for (const auto& c : node.value("components", nlohmann::json::array())) {
        if (c.value("type", "") == "Text") text = c;
        if (c.value("type", "") == "Localized") key = c.value("text", ""), only = c.value("textLanguage", "");
    }
    if (!text.is_null() && !key.empty())
        out.push_back({layout + " " + node.value("name", ""),
                       {text, parent ? ImageWidth(*parent) : 0, node, parent ? *parent : nlohmann::json()},
                       [key](const std::string& k) { return k == key; },
                       only.empty() ? languages : std::vector<std::string>{only}});
    for (const auto& child : node.value("children", nlohmann::json::array()))
        FindNamedTexts(child, &node, layout, languages, out);
}

std::vector<nlohmann::json> Roots(const nlohmann::json& layout) {
    if (layout.contains("root")) return {layout["root"]};
    return layout.value("nodes", nlohmann::json::array());
}

std::vector<Case> Cases(const std::vector<std::string>& languages) {
    std::vector<Case> cases;
    for (const Slot& slot : kSlots) {
        const nlohmann::json* layout = engine::Resources::LoadJson(slot.layout);
        EXPECT_NE(layout, nullptr) << slot.layout;
        if (!layout) continue;
        Found found;
        bool there = false;
        for (const auto& root : Roots(*layout))
            if ((there = FindText(root, nullptr, slot, found))) break;
        EXPECT_TRUE(there) << slot.layout << " has no text " << slot.node;
        if (!there) continue;
        const std::string prefix = slot.prefix, suffix = slot.suffix;
        cases.push_back({std::string(slot.layout) + " " + slot.node, std::move(found),
                         [prefix, suffix](const std::string& key) {
                             return key.rfind(prefix, 0) == 0 && key.size() >= suffix.size() &&
                                    key.compare(key.size() - suffix.size(), std::string::npos, suffix) == 0;
                         },
                         languages});
    }
    const fs::path content(ESCAPE_TEST_CONTENT);
    for (const char* folder : {"Scenes", "Prefabs"})
        for (const auto& entry : fs::recursive_directory_iterator(content / folder)) {
            if (entry.path().extension() != ".json") continue;
            const std::string name = fs::relative(entry.path(), content).replace_extension().generic_string();
            const nlohmann::json* layout = engine::Resources::LoadJson(name);
            EXPECT_NE(layout, nullptr) << name;
            if (!layout) continue;
            for (const auto& root : Roots(*layout)) FindNamedTexts(root, nullptr, name, languages, cases);
        }
    return cases;
}

using TextFitTest = FrameTest;

TEST_F(TextFitTest, EveryTextOfEveryLanguageFitsItsBoxAndJapaneseBreaksWell) {
    const auto languages = Languages();
    ASSERT_GE(languages.size(), 3u) << "Pseudo, Japanese and English at least";
    std::map<std::string, engine::TextTable> tables;
    for (const std::string& language : languages) tables[language] = TableOf(language);
    for (const Case& c : Cases(languages)) {
        engine::Text element;
        element.Configure(c.found.text);
        const float width = element.box.x > 0 ? element.box.x
                            : c.found.plateWidth > 0 ? c.found.plateWidth - 2 * kPlateMargin
                                                     : kScreenWidth - 2 * kPlateMargin;
        int shown = 0;
        for (const std::string& language : c.languages) {
            for (const auto& [key, text] : tables[language]) {
                if (!c.shows(key)) continue;
                ++shown;
                SCOPED_TRACE(c.where + ", " + language + " " + key);
                element.text = text;
                const float size = element.FittedFontSize();
                const int px = static_cast<int>(size);
                const auto lines = element.wrap && element.box.x > 0 ? element.Lines(px, element.box.x)
                                                                     : engine::Fonts::SplitLines(text);
                std::string drawn;
                for (const auto& line : lines) drawn += (drawn.empty() ? "" : "\n") + line;
                int w = 0, h = 0;
                engine::Fonts::Measure(drawn, px, element.lineSpacing, w, h, element.bold);
                // An outlined text's rim adds its width on each side.
                const float rim = 2 * element.outline;
                EXPECT_LE(w + rim, width) << "too wide at " << size << ": " << drawn;
                if (element.box.y > 0) {
                    EXPECT_LE(h + rim, element.box.y) << lines.size() << " lines too high at " << size << ": " << drawn;
                }
                // Where it stands on its plate: without a box, inside the
                // plate's rim; its box and its letters clear of what the
                // picture draws and of the icons beside it.
                const engine::Vec2 at = TextPosIn(c.found.node, language);
                const Span letters = Drawn(element, at.x, w + rim);
                if (c.found.plateWidth > 0 && element.box.x <= 0) {
                    EXPECT_GE(letters.from, -c.found.plateWidth / 2 + kPlateMargin) << "over the plate's left rim: " << drawn;
                    EXPECT_LE(letters.to, c.found.plateWidth / 2 - kPlateMargin) << "over the plate's right rim: " << drawn;
                }
                const float tall = std::max(element.box.y, h + rim);
                std::vector<Span> taken{letters};
                if (element.box.x > 0) taken.push_back({at.x - element.box.x / 2, at.x + element.box.x / 2, "its box"});
                const auto [inkLow, inkHigh] = InkRows(lines, px, element, h);
                for (const Span& clear :
                     KeepClear(c.found, at.x, at.y - tall / 2, at.y + tall / 2, at.y + inkLow, at.y + inkHigh))
                    for (const Span& t : taken)
                        EXPECT_TRUE(t.to + kGlyphGap <= clear.from || t.from >= clear.to + kGlyphGap)
                            << t.what << " [" << t.from << ", " << t.to << "] (letters from y " << at.y + inkLow
                            << " to " << at.y + inkHigh << ") runs into " << clear.what << " [" << clear.from << ", "
                            << clear.to << "]: " << drawn;
                if (language == "Japanese") {
                    EXPECT_EQ(BadBreak(engine::Fonts::SplitLines(text)), "") << text;
                }
                if (language == "Japanese" && element.wrap) {
                    for (const auto& explicitLine : engine::Fonts::SplitLines(text)) {
                        EXPECT_EQ(BadBreak(engine::Fonts::WrapLines(explicitLine, px, element.box.x, element.bold)), "") << text;
                    }
                }
            }
        }
        EXPECT_GT(shown, 0) << c.where << ": no text has its key";
    }
}

// The two breaks seen in play, and the rules on small cases.
TEST_F(TextFitTest, JapaneseLinesNeverStartWithSmallKanaOrMarksNorEndWithAnOpeningBracket) {
    struct Case {
        const char* text;
        int width;  // in characters of 32 units
    };
    const Case cases[] = {
        {"通路のモニター台に「土星のオブジェ」を使うと謎が解けるようになります。", 13},
        {"答えは「上：黄色」「右：赤色」「下：緑色」「左：青色」です。", 13},
        {"ちょっとまってね。しゃしんをとりますよ。", 6},
        {"あいう「えお」かきく", 5},
        {"ラーメンとチャーシュー、ギョーザ。", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        for (int chars = 4; chars <= c.width; ++chars) {
            const auto lines = engine::Fonts::WrapLines(c.text, 32, chars * 32);
            EXPECT_EQ(BadBreak(lines), "") << chars << " characters a line";
            std::string joined;
            for (const auto& line : lines) joined += line;
            EXPECT_EQ(joined, c.text) << "nothing lost or added";
            for (const auto& line : lines) {
                int w = 0, h = 0;
                engine::Fonts::Measure(line, 32, 1.2f, w, h);
                EXPECT_LE(w, chars * 32) << line;
            }
        }
    }
}

}  // namespace
}  // namespace frametest
