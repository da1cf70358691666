#pragma once
// One stage's three hint texts.
#include <string>

struct HintSettingBase {
    std::string hintFirst;   // free
    std::string hintSecond;  // unlocked by a video
    std::string answer;      // unlocked by a video
};
