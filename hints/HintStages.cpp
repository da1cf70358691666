/*
 * Reads the stage table, rejecting rows that would break the search, and finds the current stage
 * by testing each row's flags against the save. Nothing about the stage is stored, so the answer
 * follows the flags.
 */
#include "hints/HintStage.h"

#include <nlohmann/json.hpp>

#include "engine/Errors.h"
#include "frame/DataTable.h"
#include "frame/UserData.h"

namespace {

std::vector<HintStage> Read(const nlohmann::json& list) {
    std::vector<HintStage> stages;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = datatable::Where("HintStages", i);
        const auto& row = list[i];
        HintStage stage{.number = datatable::Number(row, i, "stages", where),
                        .opens = datatable::Texts(row, "opens", where),
                        .closes = datatable::Texts(row, "closes", where),
                        .otherwise = datatable::Flag(row, "otherwise", where)};
        const bool last = i + 1 == list.size();
        // Catches both mistakes at once: a last row without the mark and an earlier row with it.
        if (stage.otherwise != last)
            throw engine::ContentError(where + (last ? ": the last stage must be the \"otherwise\" one"
                                                     : ": only the last stage may be \"otherwise\""));
        // AllSet is true for an empty list, so a stage without closing flags could never hold.
        if (!stage.otherwise && stage.closes.empty())
            throw engine::ContentError(where + ": a stage closes on at least one flag");
        stages.push_back(std::move(stage));
    }
    if (stages.empty()) throw engine::ContentError("Data/HintStages.json has no stages");
    return stages;
}

// An empty list counts as set, so a stage with no "opens" is open from the start.
bool AllSet(const std::vector<std::string>& flags) {
    for (const std::string& flag : flags)
        if (!UserData::GetFlag(flag)) return false;
    return true;
}

}  // namespace

namespace HintStages {

const std::vector<HintStage>& All() {
    static datatable::Kept<std::vector<HintStage>> kept;
    return kept.Get("HintStages", "stages", Read);
}

// The first match wins. With opens {A} and closes {B, C}, a stage holds while A and B are set, and
// is passed over once C is too.
int32_t Current() {
    const auto& stages = All();
    for (const HintStage& stage : stages)
        if (!stage.otherwise && AllSet(stage.opens) && !AllSet(stage.closes)) return stage.number;
    return stages.back().number;
}

}  // namespace HintStages
