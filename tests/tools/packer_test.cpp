// The atlas packer: every sprite lands on a page, inside it, apart from the
// others by the padding, pages stay within the size limit, and a page holds
// one group only.
#include "tools/cook/Packer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using cook::PackItem;
using cook::Page;

constexpr int kPad = 2;

// A fixed mix of shapes: wide, tall, small, in two groups and the atlas's own.
std::vector<PackItem> Mixed() {
    std::vector<PackItem> items;
    for (int i = 0; i < 30; ++i) {
        const int w = 40 + (i * 37) % 300, h = 30 + (i * 53) % 260;
        items.push_back({"S" + std::to_string(i), i % 3 == 0 ? "" : i % 3 == 1 ? "Bag" : "Panel", w, h});
    }
    items.push_back({"Backdrop", "", 1000, 1700});
    items.push_back({"Wide", "Panel", 2040, 100});
    return items;
}

void ExpectWellPacked(const std::vector<PackItem>& items, const std::vector<Page>& pages, int maxSide) {
    for (const Page& p : pages) {
        EXPECT_LE(p.w, maxSide);
        EXPECT_LE(p.h, maxSide);
    }
    for (size_t a = 0; a < items.size(); ++a) {
        const PackItem& s = items[a];
        SCOPED_TRACE(s.name);
        ASSERT_GE(s.page, 0);
        ASSERT_LT(s.page, static_cast<int>(pages.size()));
        const Page& p = pages[s.page];
        EXPECT_EQ(p.group, s.group);
        EXPECT_GE(s.x, kPad);
        EXPECT_GE(s.y, kPad);
        EXPECT_LE(s.x + s.w + kPad, p.w);
        EXPECT_LE(s.y + s.h + kPad, p.h);
        for (size_t b = a + 1; b < items.size(); ++b) {
            const PackItem& o = items[b];
            if (o.page != s.page) continue;
            const bool apart = s.x + s.w + kPad <= o.x || o.x + o.w + kPad <= s.x || s.y + s.h + kPad <= o.y ||
                               o.y + o.h + kPad <= s.y;
            EXPECT_TRUE(apart) << "overlaps " << o.name;
        }
    }
}

TEST(Packer, PlacesEverySpriteApartInsideItsGroupsPages) {
    for (int maxSide : {2048, 512}) {
        SCOPED_TRACE(maxSide);
        std::vector<PackItem> items = Mixed();
        if (maxSide == 512) {  // the big ones cannot fit a 512 page
            items.erase(std::remove_if(items.begin(), items.end(), [](auto& s) { return s.w > 500 || s.h > 500; }),
                        items.end());
        }
        std::vector<Page> pages;
        std::string why;
        ASSERT_TRUE(cook::packPages(items, maxSide, kPad, pages, why)) << why;
        ExpectWellPacked(items, pages, maxSide);
        // Groups in name order, the atlas's own first, each on pages of its own.
        std::vector<std::string> order;
        for (const Page& p : pages)
            if (order.empty() || order.back() != p.group) order.push_back(p.group);
        EXPECT_EQ(order, (std::vector<std::string>{"", "Bag", "Panel"}));
        if (maxSide == 512) {
            EXPECT_GT(pages.size(), 3u) << "a group too big for one page spans several";
        }
    }
}

TEST(Packer, TheResultDoesNotDependOnTheOrderOfTheInput) {
    std::vector<PackItem> a = Mixed(), b = Mixed();
    std::reverse(b.begin(), b.end());
    std::vector<Page> pa, pb;
    std::string why;
    ASSERT_TRUE(cook::packPages(a, 2048, kPad, pa, why));
    ASSERT_TRUE(cook::packPages(b, 2048, kPad, pb, why));
    ASSERT_EQ(pa.size(), pb.size());
    for (const PackItem& s : a) {
        auto t = std::find_if(b.begin(), b.end(), [&](auto& o) { return o.name == s.name; });
        EXPECT_TRUE(t->page == s.page && t->x == s.x && t->y == s.y) << s.name;
    }
}

TEST(Packer, ASpriteLargerThanAPageIsRefusedByName) {
    std::vector<PackItem> items = {{"Fine", "", 100, 100}, {"Huge", "", 2046, 10}};
    std::vector<Page> pages;
    std::string why;
    EXPECT_FALSE(cook::packPages(items, 2048, kPad, pages, why));
    EXPECT_NE(why.find("'Huge'"), std::string::npos) << why;
}

}  // namespace
