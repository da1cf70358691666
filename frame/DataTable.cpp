/*
 * Reads content tables from JSON and turns each malformed value it checks for into a ContentError
 * that says where it is. Rows finds the array, Where builds the label of a row, and the typed
 * readers take that label along for their messages. They reach their value through Field, which
 * checks the row's shape first, so each reader adds only its own type rule.
 */
#include "frame/DataTable.h"

#include <nlohmann/json.hpp>

#include "engine/Errors.h"
#include "engine/JsonFields.h"
#include "engine/Resources.h"

namespace datatable {

// The result refers into the loaded document rather than copying it; Kept compares its address to
// notice a reload.
const nlohmann::json& Rows(const std::string& table, const char* list) {
    const std::string path = "Data/" + table;
    const nlohmann::json* file = engine::Resources::LoadJson(path);
    if (!file) throw engine::ContentError(path + ".json is missing or not valid JSON");
    if (!file->is_object() || !file->contains(list) || !(*file)[list].is_array())
        throw engine::ContentError(path + ".json has no array \"" + list + "\"");
    return (*file)[list];
}

// Indexes count from 0 and messages from 1: index 2 reads "row 3".
std::string Where(const std::string& table, size_t row) {
    return "Data/" + table + ".json row " + std::to_string(row + 1);
}

namespace {
const nlohmann::json& Field(const nlohmann::json& row, const char* field, const std::string& where) {
    if (!row.is_object()) throw engine::ContentError(where + " is not an object");
    // The const operator[] below must not be given an absent key, so this check has to come first.
    if (!row.contains(field)) throw engine::ContentError(where + " has no field \"" + field + "\"");
    return row[field];
}
}  // namespace

int32_t Int(const nlohmann::json& row, const char* field, const std::string& where) {
    return engine::fields::AsInt(Field(row, field, where), where + ": " + field);
}

int32_t Number(const nlohmann::json& row, size_t index, const char* what, const std::string& where) {
    const int32_t number = Int(row, "number", where);
    // Index 2 must carry number 3; a gap, duplicate or swap throws. Numbered relies on this when
    // it takes number - 1 as the index.
    if (number != static_cast<int32_t>(index) + 1)
        throw engine::ContentError(where + ": number " + std::to_string(number) + " where " + std::to_string(index + 1) +
                                   " comes next (" + what + " are numbered 1..n)");
    return number;
}

std::string Text(const nlohmann::json& row, const char* field, const std::string& where) {
    const auto& value = Field(row, field, where);
    if (!value.is_string() || value.get_ref<const std::string&>().empty())
        throw engine::ContentError(where + ": \"" + field + "\" must be a text that is not empty");
    return value.get<std::string>();
}

std::string OptionalText(const nlohmann::json& row, const char* field, const std::string& where) {
    // Only an absent field gives "": one present but null or empty still throws in Text, as does a
    // row that is not an object.
    if (row.is_object() && !row.contains(field)) return "";
    return Text(row, field, where);
}

std::vector<std::string> Texts(const nlohmann::json& row, const char* field, const std::string& where) {
    const auto& value = Field(row, field, where);
    if (!value.is_array()) throw engine::ContentError(where + ": \"" + field + "\" must be a list of texts");
    std::vector<std::string> texts;
    // An empty list passes, but one bad entry rejects the whole list.
    for (const auto& entry : value) {
        if (!entry.is_string() || entry.get_ref<const std::string&>().empty())
            throw engine::ContentError(where + ": \"" + field + "\" must be a list of texts that are not empty");
        texts.push_back(entry.get<std::string>());
    }
    return texts;
}

bool Flag(const nlohmann::json& row, const char* field, const std::string& where) {
    if (row.is_object() && !row.contains(field)) return false;
    const auto& value = Field(row, field, where);
    // Numbers such as 0 and 1 are rejected, and so is null; only leaving the field out means
    // false.
    if (!value.is_boolean()) throw engine::ContentError(where + ": \"" + field + "\" must be true or false");
    return value.get<bool>();
}

const std::string& ContentDir() { return engine::Resources::ContentDir(); }

}  // namespace datatable
