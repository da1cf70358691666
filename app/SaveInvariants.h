#pragma once
// What every save of the game must satisfy between two player actions, for
// the QA runs (the monkey command, the kill tests): the bag's count matches its
// slots, "ItemMax" is set exactly when six items are carried, no item is
// carried twice, flags hold only 0 or 1, and every item taken from a room is in
// the bag or has been used.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using SaveContents = std::vector<std::pair<std::string, int32_t>>;

// Empty when the save holds; otherwise one line per broken rule.
std::string BrokenSaveInvariants(const SaveContents& save);
