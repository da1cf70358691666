#pragma once
// A language's texts as a translator edits them: a JSON object of groups,
// each group an object from id to either a text or an object of named fields
// (texts):
//   {"TapTexts": {"QuestClear": "Correct!"},
//    "Hints": {"1": {"first": "…", "second": "…", "answer": "…"}}}
// Flattened, every text has a key "Group.Id" or "Group.Id.field". A text may
// hold placeholders "{name}", filled in by the game; every language must use
// the same ones as the reference language.
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

using TextTable = std::map<std::string, std::string>;

// The texts of one file by key; every fault of its shape is added to
// `errors` (naming the id and the field) and the text left out.
TextTable FlattenTexts(const nlohmann::json& file, std::vector<std::string>& errors);

// The placeholder names of a text ("{count} of {total}" -> count, total).
std::set<std::string> TextPlaceholders(const std::string& text);

// How `table` differs from `reference`: a missing id, an id the reference
// does not know, placeholders that differ. Each fault is one line
// "FILE: id \"Group.Id\", field \"f\": what".
std::vector<std::string> CompareTexts(const TextTable& reference, const TextTable& table, const std::string& file);

// "FILE: id \"Hints.1\", field \"first\"" for a key "Hints.1.first".
std::string DescribeTextKey(const std::string& file, const std::string& key);

}  // namespace engine
