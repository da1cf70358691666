/*
 * Turns the JSON list of items into typed rows and stops with a ContentError at the first row that
 * breaks a rule. Find and LastItem both go through Rows.
 */
#include "play/ItemTable.h"

#include <set>

#include <nlohmann/json.hpp>

#include "engine/Errors.h"
#include "frame/DataTable.h"

namespace ItemTable {

const std::vector<ItemRow>& Rows() {
    static datatable::Kept<std::vector<ItemRow>> kept;
    return kept.Get("Items", "items", [](const nlohmann::json& list) {
    std::vector<ItemRow> read;
    std::set<std::string> ids;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = datatable::Where("Items", i);
        const auto& row = list[i];
        ItemRow item{.number = datatable::Number(row, i, "items", where),
                     .id = datatable::Text(row, "id", where),
                     .nameText = datatable::Text(row, "name", where),
                     .icon = datatable::Text(row, "icon", where),
                     .picture = datatable::Text(row, "picture", where),
                     .otherPicture = datatable::OptionalText(row, "otherPicture", where),
                     .otherPictureFlag = datatable::OptionalText(row, "otherPictureFlag", where),
                     .taken = datatable::Text(row, "taken", where),
                     .usedUpBy = datatable::Texts(row, "usedUpBy", where)};
        // True when exactly one of the two is empty: a second picture needs the flag that shows
        // it, and a flag needs its picture.
        if (item.otherPicture.empty() != item.otherPictureFlag.empty())
            throw engine::ContentError(where + ": \"otherPicture\" and \"otherPictureFlag\" go together");
        // Has to come before the push_back, which moves the item and its id away.
        if (!ids.insert(item.id).second) throw engine::ContentError(where + ": the id " + item.id + " is taken");
        read.push_back(std::move(item));
    }
    if (read.empty()) throw engine::ContentError("Data/Items.json has no items");
    return read;
    });
}

const ItemRow* Find(int32_t number) {
    return datatable::Numbered(Rows(), number);
}

// The row count equals the highest number because numbering starts at 1 without gaps: 20 rows mean
// item 20 is the last.
int32_t LastItem() { return static_cast<int32_t>(Rows().size()); }

}  // namespace ItemTable
