#pragma once
// The game's tables kept as data ("Data/<name>.json" in the content): one
// object holding one array of rows. Rows are read without trusting them: a
// missing file, a missing array or a field of the wrong type is a
// ContentError naming the file, the row and the field.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace datatable {

// The rows of the array `list` in "Data/<table>.json".
const nlohmann::json& Rows(const std::string& table, const char* list);

// The fields of one row; `where` names the row in messages ("Data/Items row 3").
std::string Where(const std::string& table, size_t row);
int32_t Int(const nlohmann::json& row, const char* field, const std::string& where);
// The field "number" of row `index` (from 0) of a table numbered 1..n in
// order; any other number is an error naming the row (`what`: "items").
int32_t Number(const nlohmann::json& row, size_t index, const char* what, const std::string& where);
std::string Text(const nlohmann::json& row, const char* field, const std::string& where);
// A text field that may be left out ("" then).
std::string OptionalText(const nlohmann::json& row, const char* field, const std::string& where);
std::vector<std::string> Texts(const nlohmann::json& row, const char* field, const std::string& where);
bool Flag(const nlohmann::json& row, const char* field, const std::string& where);

// The content directory the rows were read from.
const std::string& ContentDir();

// A table made from its rows once, and made again when the content changes
// (another content directory, or its file read again). A table that fails to
// read leaves nothing kept, so it fails again the next time it is asked for.
template <typename T>
class Kept {
public:
    template <typename Read>
    const T& Get(const std::string& table, const char* list, Read read) {
        const nlohmann::json& rows = Rows(table, list);
        if (&rows != source_ || dir_ != ContentDir()) {
            source_ = nullptr;
            value_ = read(rows);
            source_ = &rows;
            dir_ = ContentDir();
        }
        return value_;
    }

private:
    const nlohmann::json* source_ = nullptr;
    std::string dir_;
    T value_{};
};

// The row of a table numbered from 1 in order (items, rooms), or nullptr.
template <typename Row>
const Row* Numbered(const std::vector<Row>& rows, int32_t number) {
    if (number < 1 || number > static_cast<int32_t>(rows.size())) return nullptr;
    return &rows[static_cast<size_t>(number - 1)];
}

}  // namespace datatable
