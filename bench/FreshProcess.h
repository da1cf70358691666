#pragma once
// Figures that need a process of their own (the game's start-up happens once
// per process, and pages once decoded stay decoded): the measurement runs in
// a child, in an empty temporary folder, and reports through a pipe.
#include <filesystem>
#include <functional>
#include <string>

namespace bench {

// What `measure` returned in the child (negative: it failed), or -1 when the
// child could not be run or said nothing. `name` names the folder.
double InFreshProcess(const std::string& name, const std::function<double(const std::filesystem::path&)>& measure);

}  // namespace bench
