// The SVG scan of the atlas cook: the size the art renders at and every font
// it names, wherever it names it, and a refusal with a reason for art that
// would render wrong.
#include "tools/cook/SvgScan.h"

#include <gtest/gtest.h>

namespace {

// Flattens the fonts into one string so a case can check names, order and generic marks at once: a
// named family followed by serif reads "IPAexGothic|serif*".
std::string Families(const cook::SvgInfo& info) {
    std::string out;
    for (const auto& f : info.fonts) out += (out.empty() ? "" : "|") + f.family + (f.generic ? "*" : "");
    return out;
}

TEST(SvgScan, FindsTheSizeAndEveryFontTheArtNames) {
    // Lengths come out in CSS pixels, so 2in is 2 x 96 = 192. Without width and height, the last
    // two viewBox numbers give the size. In the shorthand case the quotes are entities, and the
    // weight, size and line height must not end up in the family name.
    const struct {
        const char* what;
        const char* svg;
        double w, h;
        const char* fonts;  // "*" marks a generic family
    } cases[] = {
        {"attribute", R"(<svg width="120" height="80"><text font-family="IPAexGothic">A</text></svg>)", 120, 80,
         "IPAexGothic"},
        {"inherited from a group",
         R"(<svg width="10px" height="2in"><g font-family="'IPAexGothic', serif"><text>A</text></g></svg>)", 10, 192,
         "IPAexGothic|serif*"},
        {"style attribute", R"(<svg viewBox="0 0 30 40"><text style="fill:#fff; font-family: Foo Bar">A</text></svg>)",
         30, 40, "Foo Bar"},
        {"font shorthand", R"(<svg width="5" height="5"><text style="font: bold 32px/1.2 &quot;IPAexGothic&quot;">A</text></svg>)",
         5, 5, "IPAexGothic"},
        {"style sheet", R"(<svg width="5" height="5"><style><![CDATA[ text { font-family: Other; } ]]></style><text>A</text></svg>)",
         5, 5, "Other"},
        {"no text, no font", R"(<?xml version="1.0"?><!-- art --><svg width="64" height="32"><rect width="1" height="1"/></svg>)",
         64, 32, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cook::SvgInfo info;
        std::string why;
        // ASSERT stops here on a refusal, since the size and fonts checked below would then mean
        // nothing.
        ASSERT_TRUE(cook::inspectSvg(c.svg, info, why)) << why;
        EXPECT_DOUBLE_EQ(info.width, c.w);
        EXPECT_DOUBLE_EQ(info.height, c.h);
        EXPECT_EQ(Families(info), c.fonts);
    }
}

TEST(SvgScan, RefusesArtThatWouldRenderWrongWithTheReason) {
    // The first case is refused because it has text but names no font; the table above accepts a
    // drawing with neither. A percentage is refused because it gives no size by itself.
    const struct {
        const char* svg;
        const char* reason;
    } cases[] = {
        {R"(<svg width="5" height="5"><text>A</text></svg>)", "no font-family"},
        {R"(<svg width="5" height="5"><g></svg>)", "does not match"},
        {R"(<svg width="50%" height="5"></svg>)", "absolute lengths"},
        {R"(<svg></svg>)", "neither width/height nor a usable viewBox"},
        {R"(<svg width="5" height="5"><text font-family="'IPAexGothic">A</text></svg>)", "unterminated quote"},
        {R"(<svg width="5" height="5"><text font-family="A,,B">x</text></svg>)", "empty name"},
        {R"(<html width="5" height="5"></html>)", "not <svg>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.svg);
        cook::SvgInfo info;
        std::string why;
        EXPECT_FALSE(cook::inspectSvg(c.svg, info, why));
        // The reason only has to appear somewhere in the message, so its wording may grow as long
        // as these phrases stay.
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
}

TEST(SvgScan, FamilyNamesCompareAsFontconfigDoes) {
    // Letter case and spaces don't count, so both spellings give one key; different letters must
    // still give different keys.
    EXPECT_EQ(cook::familyKey("IPAex Gothic"), cook::familyKey("ipaexgothic"));
    EXPECT_NE(cook::familyKey("IPAexGothic"), cook::familyKey("IPAexMincho"));
}

}  // namespace
