#pragma once
// Runs a helper program (rsvg-convert, fc-list) and collects what it prints.
#include <string>
#include <vector>

namespace cook {

struct RunResult {
  bool started = false;
  int exitCode = -1;
  std::string out;
  std::string error;
};

// args[0] is looked up on PATH; standard output is captured, standard error
// passes through.
RunResult run(const std::vector<std::string>& args);

}  // namespace cook
