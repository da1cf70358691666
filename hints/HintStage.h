#pragma once
// The stages of the hint screen ("Data/HintStages.json"), in the order they
// are tried. A stage holds while every flag that opens it is set and not
// every flag that closes it is; each stage looks only at its own flags, so one
// whose closing flags are already set (solved out of order) is passed over.
// The last stage is marked "otherwise": it is the one shown when no stage
// before it holds (its "opens" says where play reaches it).
#include <cstdint>
#include <string>
#include <vector>

struct HintStage {
    int32_t number = 0;
    std::vector<std::string> opens;
    std::vector<std::string> closes;
    bool otherwise = false;
};

namespace HintStages {

// Every stage, numbered 1..n in order; a broken table is a ContentError
// naming the row.
const std::vector<HintStage>& All();
// The number of the stage the flags of the save give.
int32_t Current();

}  // namespace HintStages
