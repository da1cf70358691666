// Long popup texts (the synopsis) are wrapped to their box by the text
// element: between characters in Japanese, at spaces in English, never with a
// closing mark at the start of a line, keeping the text's own line breaks;
// a bold text is measured as it is drawn.
#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/Fonts.h"
#include "tests/screens/ScreensFixture.h"

namespace screentest {
namespace {

using TextWrapTest = ScreenTest;

int Width(const std::string& line, int px) {
    int w = 0, h = 0;
    TTF_SizeUTF8(engine::Fonts::Get(px), line.c_str(), &w, &h);
    return w;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l;
    return all;
}

TEST_F(TextWrapTest, LinesFitTheBoxAndKeepEveryCharacter) {
    const int px = 30, box = 400;
    struct Case {
        const char* name;
        std::string text;
        bool spaces;  // wrapped at spaces, which are dropped at the break
    };
    const Case cases[] = {
        {"Japanese", "海賊船から無事に脱出したが、そこで出会ったねずみくんと一緒にボートで帰ろうと海を彷徨っていたら・・。", false},
        {"English", "The white cat escaped safely from the pirate ship and rowed home across the sea.", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lines = engine::Fonts::WrapLines(c.text, px, box);
        ASSERT_GT(lines.size(), 1u);
        for (const auto& line : lines) {
            EXPECT_LE(Width(line, px), box + px) << line;  // a closing mark may hang over
            EXPECT_NE(line.rfind("。", 0), 0u) << line;
            EXPECT_NE(line.rfind("、", 0), 0u) << line;
            if (c.spaces) {
                EXPECT_NE(line.front(), ' ') << line;
            }
        }
        std::string expected = c.text;
        if (c.spaces) {
            std::string joinedWithSpaces;
            for (size_t i = 0; i < lines.size(); ++i) joinedWithSpaces += (i ? " " : "") + lines[i];
            EXPECT_EQ(joinedWithSpaces, expected);
        } else {
            EXPECT_EQ(Joined(lines), expected);
        }
    }
}

TEST_F(TextWrapTest, OwnLineBreaksStayAndShortLinesAreLeftAlone) {
    const auto lines = engine::Fonts::WrapLines("白ねこ。\n\nねずみくん", 30, 400);
    EXPECT_EQ(lines, (std::vector<std::string>{"白ねこ。", "", "ねずみくん"}));
}

TEST_F(TextWrapTest, AWordWiderThanTheBoxBreaksBetweenLetters) {
    const auto lines = engine::Fonts::WrapLines("Supercalifragilistic", 30, 120);
    ASSERT_GT(lines.size(), 1u);
    EXPECT_EQ(Joined(lines), "Supercalifragilistic");
    for (const auto& line : lines) EXPECT_LE(Width(line, 30), 120) << line;
}

TEST_F(TextWrapTest, AWrappingTextElementMeasuresItsWrappedLines) {
    engine::Node* n = world().CreateNode("Synopsis");
    auto* text = n->AddComponent<engine::Text>();
    text->text = "海賊船から無事に脱出したが、そこで出会ったねずみくんと一緒にボートで帰ろうと海を彷徨っていたら・・。";
    text->fontSize = 30;
    text->box = {400, 0};
    const float unwrapped = text->LocalBounds().w;
    text->wrap = true;
    EXPECT_GT(unwrapped, 2 * 400);
    EXPECT_GE(text->LocalBounds().w, 400);
    EXPECT_LE(text->LocalBounds().w, 400 + 30) << "at most a hanging closing mark over the box";
    EXPECT_GT(text->LocalBounds().h, 2 * 30);
}

// A bold label is measured as it is drawn: it shrinks to its box where the
// same words in regular letters would fit.
TEST_F(TextWrapTest, ABoldTextIsMeasuredAsItIsDrawn) {
    for (int px : {9, 16, 30, 42}) {
        SCOPED_TRACE(px);
        int regularW = 0, boldW = 0, h = 0;
        engine::Fonts::Measure("More escape games", px, 1.2f, regularW, h);
        engine::Fonts::Measure("More escape games", px, 1.2f, boldW, h, true);
        SDL_Surface* regular = engine::Fonts::RenderLine("More escape games", px, 0, false);
        SDL_Surface* bold = engine::Fonts::RenderLine("More escape games", px, 0, true);
        ASSERT_TRUE(regular && bold);
        EXPECT_EQ(regular->w, regularW);
        EXPECT_EQ(bold->w, boldW);
        EXPECT_GT(boldW, regularW);
        SDL_FreeSurface(regular);
        SDL_FreeSurface(bold);
    }
    engine::Node* n = world().CreateNode("Label");
    auto* text = n->AddComponent<engine::Text>();
    text->text = "More escape games";
    text->fontSize = 30;
    const float regular = text->LocalBounds().w;
    text->bold = true;
    const float bold = text->LocalBounds().w;
    EXPECT_GT(bold, regular);
    text->bold = false;
    EXPECT_EQ(text->LocalBounds().w, regular);
    text->box = {regular, 0};
    text->minFontSize = 10;
    EXPECT_EQ(text->FittedFontSize(), 30);
    text->bold = true;
    EXPECT_LT(text->FittedFontSize(), 30);
    EXPECT_LE(text->LocalBounds().w, regular);
}

}  // namespace
}  // namespace screentest
