/*
 * Turns one language's JSON into a flat table of texts and checks such a table against the
 * reference language's. Flattening walks group, id and optional field, joining the names with
 * dots; comparing then works on those keys alone. Neither stops at a bad entry: each fault becomes
 * a line in a list, worded through DescribeTextKey, and the walk goes on.
 */
#include "engine/TextTable.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// A dot inside a name would make keys ambiguous: id "1.first" would give the same key as field
// "first" of id "1".
bool GoodName(const std::string& name) { return !name.empty() && name.find('.') == std::string::npos; }

void AddText(TextTable& out, const std::string& key, const nlohmann::json& value, std::vector<std::string>& errors) {
    if (!value.is_string()) {
        errors.push_back(DescribeTextKey("", key) + ": must be a text");
        return;
    }
    const std::string text = value.get<std::string>();
    // An empty text is left out of the table, so a later CompareTexts also reports its key as
    // missing if the reference has it.
    if (text.empty()) {
        errors.push_back(DescribeTextKey("", key) + ": is empty");
        return;
    }
    out[key] = text;
}

}  // namespace

std::string DescribeTextKey(const std::string& file, const std::string& key) {
    const size_t first = key.find('.');
    // The second dot, if there is one, parts id from field: in "Hints.1.first" it is at 7, giving
    // "Hints.1" and "first".
    const size_t second = first == std::string::npos ? std::string::npos : key.find('.', first + 1);
    std::string where = file.empty() ? "" : file + ": ";
    if (second == std::string::npos) return where + "id \"" + key + "\"";
    return where + "id \"" + key.substr(0, second) + "\", field \"" + key.substr(second + 1) + "\"";
}

TextTable FlattenTexts(const nlohmann::json& file, std::vector<std::string>& errors) {
    TextTable out;
    if (!file.is_object()) {
        errors.push_back("the file must be an object of groups");
        return out;
    }
    for (const auto& [group, ids] : file.items()) {
        if (!GoodName(group) || !ids.is_object()) {
            errors.push_back("group \"" + group + "\": must be an object of ids, its name without dots");
            continue;
        }
        for (const auto& [id, value] : ids.items()) {
            const std::string key = group + "." + id;
            if (!GoodName(id)) {
                errors.push_back(DescribeTextKey("", key) + ": an id is not empty and has no dots");
                continue;
            }
            if (!value.is_object()) {
                AddText(out, key, value, errors);
                continue;
            }
            for (const auto& [field, text] : value.items()) {
                if (!GoodName(field)) {
                    errors.push_back(DescribeTextKey("", key) + ": field \"" + field + "\" is empty or has dots");
                    continue;
                }
                AddText(out, key + "." + field, text, errors);
            }
        }
    }
    return out;
}

std::set<std::string> TextPlaceholders(const std::string& text) {
    std::set<std::string> names;
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        const size_t close = text.find('}', open);
        // With no closing brace after this one, no later opening brace can have one either.
        if (close == std::string::npos) break;
        names.insert(text.substr(open + 1, close - open - 1));
    }
    return names;
}

std::vector<std::string> CompareTexts(const TextTable& reference, const TextTable& table, const std::string& file) {
    std::vector<std::string> errors;
    for (const auto& [key, text] : reference) {
        const auto found = table.find(key);
        if (found == table.end()) {
            errors.push_back(DescribeTextKey(file, key) + ": missing");
            continue;
        }
        // Sets are compared, so order and repeats do not count: "{n} of {total}" matches "{total}:
        // {n}, {n}".
        const auto want = TextPlaceholders(text), have = TextPlaceholders(found->second);
        if (want == have) continue;
        std::string list;
        for (const auto& name : want) list += " {" + name + "}";
        errors.push_back(DescribeTextKey(file, key) + ": the placeholders must be" + (list.empty() ? " none" : list));
    }
    // The loop above sees only the reference's keys, so extra ones need this second pass.
    for (const auto& [key, text] : table)
        if (!reference.count(key)) errors.push_back(DescribeTextKey(file, key) + ": unknown (not in the reference language)");
    return errors;
}

}  // namespace engine
