// The game's tables read from content/Data refuse a broken row with a message
// that names the file, the row and the field, and are read again when the
// content changes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Errors.h"
#include "hints/HintStage.h"
#include "play/ItemTable.h"
#include "play/ShipMap.h"
#include "tests/frame/FrameFixture.h"

namespace frametest {
namespace {

using DataTableTest = FrameTest;

// Each case breaks one content file, calls the reader of that table and looks for a part of the
// error text. The same reader runs for several cases in a row within one process, so a case passes
// only if the reader notices the changed file instead of answering from an earlier read.
TEST_F(DataTableTest, ABrokenRowIsRefusedByFileRowAndField) {
    struct Case {
        const char* what;
        const char* path;  // the file written; empty: the item table removed
        std::string text;
        // Kept as a callable so that nothing is read while the case list is built; the read has to
        // come after the file is broken and inside the try block.
        std::function<void()> read;
        const char* message;  // a part of the error
    };
    const auto items = [] { ItemTable::Rows(); };
    const auto rooms = [] { ShipMap::Rooms(); };
    const auto stages = [] { HintStages::All(); };
    const std::string item1 = R"({"number": 1, "id": "A", "name": "ItemName1", "icon": "Item_1", "picture": "ItemGet_1",
                                  "taken": "GetItemA", "usedUpBy": ["UseItemA"]})";
    // The row is complete, so the first copy passes and only the repeated number is at fault: row
    // 2 says 1 where 2 is due.
    const std::string twiceOne = R"({"items": [)" + item1 + ", " + item1 + "]}";
    // Each text has to get past the checks that come before the one it aims at. The way to room 4,
    // for instance, uses arrow N, because B with "below" 0 is already refused as leading nowhere.
    const Case cases[] = {
        {"no file", "", "", items, "Data/Items.json is missing"},
        {"no list", "Data/Items", R"({"rows": []})", items, "no array \"items\""},
        {"a field missing", "Data/Items", R"({"items": [{"number": 1}]})", items, "Data/Items.json row 1 has no field \"id\""},
        {"a number out of turn", "Data/Items", twiceOne, items, "row 2: number 1 where 2"},
        {"a list of the wrong kind", "Data/Items",
         R"({"items": [{"number": 1, "id": "A", "name": "N", "icon": "I", "picture": "P", "taken": "T", "usedUpBy": "U"}]})",
         items, "row 1: \"usedUpBy\" must be a list of texts"},
        {"a second picture without its flag", "Data/Items",
         R"({"items": [{"number": 1, "id": "A", "name": "N", "icon": "I", "picture": "P", "otherPicture": "P_1",
                        "taken": "T", "usedUpBy": ["U"]}]})",
         items, "row 1: \"otherPicture\" and \"otherPictureFlag\" go together"},
        {"an unknown arrow", "Data/Rooms",
         R"({"rooms": [{"number": 1, "name": "R", "floor": "1", "arrow": "Q", "below": 0, "ways": []}]})", rooms,
         "Data/Rooms.json row 1: no arrow code Q"},
        {"a down button to nowhere", "Data/Rooms",
         R"({"rooms": [{"number": 1, "name": "R", "floor": "1", "arrow": "B", "below": 0, "ways": []}]})", rooms,
         "leads nowhere"},
        {"a way to no room", "Data/Rooms",
         R"({"rooms": [{"number": 1, "name": "R", "floor": "1", "arrow": "N", "below": 0, "ways": [{"to": 4, "taps": ["D"]}]}]})",
         rooms, "a way to 4, no room"},
        {"no last stage", "Data/HintStages", R"({"stages": [{"number": 1, "opens": [], "closes": ["A"]}]})", stages,
         "the last stage must be the \"otherwise\" one"},
        {"a stage that never closes", "Data/HintStages",
         R"({"stages": [{"number": 1, "opens": [], "closes": []}, {"number": 2, "opens": [], "closes": [], "otherwise": true}]})",
         stages, "row 1: a stage closes on at least one flag"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew in each pass and destroyed at its end, also after a caught error, so one
        // case's broken file does not reach the next.
        TempContent content;
        if (!*c.path) content.Remove("Data/Items.json");
        else content.WriteJson(c.path, c.text);
        try {
            c.read();
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "read without an error";
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // The real content is read again once the broken copies are gone.
    EXPECT_EQ(ItemTable::Rows().front().id, "Battery");
    // All three tables are checked, since each was last read from broken content.
    EXPECT_EQ(ShipMap::Find(1)->floor, "B1");
    EXPECT_TRUE(HintStages::All().back().otherwise);
}

}  // namespace
}  // namespace frametest
