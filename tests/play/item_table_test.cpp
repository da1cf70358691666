// The item table against the art: every item has a name in both languages
// and its icon and pictures exist in the item atlas.
#include <gtest/gtest.h>

#include "frame/AtlasSprite.h"
#include "engine/Errors.h"
#include "play/ItemSetting.h"
#include "tests/frame/FrameFixture.h"

namespace frametest {
namespace {

using ItemTableTest = FrameTest;

// The table is built once and the language changes around it, so each name must be chosen when
// GetItemData is called.
TEST_F(ItemTableTest, EveryItemHasNamesIconAndPicture) {
    ItemSetting table;
    AtlasSprite atlas("Images/Item_Texture");
    // The loop asks for numbers 1 to 21, and a number beyond the table would throw.
    ASSERT_EQ(table.itemSetting.size(), 21u);
    for (int n = 1; n <= 21; ++n) {
        SCOPED_TRACE("item " + std::to_string(n));
        for (const char* language : {"Japanese", "English"}) {
            Initializer::language = language;
            const ItemSettingBase item = table.GetItemData(n);
            EXPECT_EQ(item.itemNumber, n);
            EXPECT_FALSE(item.itemName.empty());
            EXPECT_EQ(item.itemImage, "Item_" + std::to_string(n));
            EXPECT_EQ(item.itemGetImage, "ItemGet_" + std::to_string(n));
            // -1 in both columns means that the item combines with nothing.
            EXPECT_EQ(item.synthesisNumber, -1);
            EXPECT_EQ(item.completionNumber, -1);
            EXPECT_NE(atlas.GetSprite(item.itemImage), nullptr);
            EXPECT_NE(atlas.GetSprite(item.itemGetImage), nullptr);
        }
    }
    // No row names this picture, so the loop above did not cover it.
    EXPECT_NE(atlas.GetSprite("ItemGet_14_1"), nullptr) << "the screwdriver's minus blade";
    Initializer::language = "Japanese";
    EXPECT_EQ(table.GetItemData(7).itemName, "冷めた肉まん");
    Initializer::language = "English";
    EXPECT_EQ(table.GetItemData(7).itemName, "Cold meat bun");
}

TEST_F(ItemTableTest, NumbersOutsideTheTableAreNoItems) {
    ItemSetting table;
    // 0 and 22 lie just outside the valid 1 to 21. FindItemData answers such a number with an
    // empty optional, GetItemData with an exception.
    for (int n : {0, 22, -1, 1000}) {
        EXPECT_FALSE(table.FindItemData(n).has_value()) << n;
        EXPECT_THROW(table.GetItemData(n), engine::ContentError) << n;
    }
}

}  // namespace
}  // namespace frametest
