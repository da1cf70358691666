// The item table against the art and the code: every item has a name in both
// languages, its icon and pictures exist in the item atlas, and the names the
// rooms use for items (play/Item.h) are the table's.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "engine/Errors.h"
#include "frame/AtlasSprite.h"
#include "play/ItemSetting.h"
#include "play/ItemTable.h"
#include "tests/frame/FrameFixture.h"

namespace frametest {
namespace {

using ItemTableTest = FrameTest;

TEST_F(ItemTableTest, EveryItemHasNamesIconAndPicture) {
    ItemSetting table;
    AtlasSprite atlas("Images/Item_Texture");
    ASSERT_EQ(table.itemSetting.size(), ItemTable::Rows().size());
    for (const ItemRow& row : ItemTable::Rows()) {
        SCOPED_TRACE("item " + std::to_string(row.number));
        for (const char* language : {"Japanese", "English"}) {
            Initializer::language = language;
            const ItemSettingBase item = table.GetItemData(row.number);
            EXPECT_EQ(item.itemNumber, row.number);
            EXPECT_FALSE(item.itemName.empty());
            EXPECT_EQ(item.itemImage, row.icon);
            EXPECT_EQ(item.itemGetImage, row.picture);
            EXPECT_EQ(item.synthesisNumber, -1);
            EXPECT_EQ(item.completionNumber, -1);
            EXPECT_NE(atlas.GetSprite(item.itemImage), nullptr);
            EXPECT_NE(atlas.GetSprite(item.itemGetImage), nullptr);
            EXPECT_EQ(item.itemGetImageOther, row.otherPicture);
            if (!row.otherPicture.empty()) {
                EXPECT_NE(atlas.GetSprite(row.otherPicture), nullptr);
            }
        }
        EXPECT_FALSE(row.usedUpBy.empty());
    }
    EXPECT_EQ(ItemTable::Find(14)->otherPicture, "ItemGet_14_1") << "the screwdriver's minus blade";
    EXPECT_EQ(ItemTable::Find(14)->otherPictureFlag, "DeriverMinus") << "the rooms read the blade by this flag";
    Initializer::language = "Japanese";
    EXPECT_EQ(table.GetItemData(7).itemName, "冷めた肉まん");
    Initializer::language = "English";
    EXPECT_EQ(table.GetItemData(7).itemName, "Cold meat bun");
}

TEST_F(ItemTableTest, NumbersOutsideTheTableAreNoItems) {
    ItemSetting table;
    for (int n : {0, ItemTable::LastItem() + 1, -1, 1000}) {
        EXPECT_FALSE(table.FindItemData(n).has_value()) << n;
        EXPECT_EQ(ItemTable::Find(n), nullptr) << n;
        EXPECT_THROW(table.GetItemData(n), engine::ContentError) << n;
    }
}

// Rooms name items by play/Item.h; each name there is the id of the table's
// row of the same number, and every row has its name there.
TEST_F(ItemTableTest, TheRoomsNamesAreTheTables) {
    std::ifstream in(std::string(ESCAPE_TEST_SOURCE) + "/play/Item.h");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    const std::regex entry(R"((\w+) = (\d+),)");
    size_t named = 0;
    for (auto it = std::sregex_iterator(source.begin(), source.end(), entry); it != std::sregex_iterator(); ++it) {
        const int number = std::stoi((*it)[2]);
        if (number == 0) continue;  // None
        const ItemRow* row = ItemTable::Find(number);
        ASSERT_NE(row, nullptr) << (*it)[1] << " = " << number << " has no row";
        EXPECT_EQ(row->id, (*it)[1].str()) << "item " << number;
        ++named;
    }
    EXPECT_EQ(named, ItemTable::Rows().size()) << "play/Item.h names every item of the table";
}

}  // namespace
}  // namespace frametest
