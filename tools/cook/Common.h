#pragma once
// What every cook step shares: its error list and a few text helpers.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace cook {

// Errors are collected and printed together, so one run shows every problem.
void addError(std::string message);
// Prints the collected errors; true when there were any.
bool flushErrors();
const std::vector<std::string>& errors();
void clearErrors();

std::optional<std::string> readFile(const std::string& path);
std::string lower(std::string s);
bool isSpace(char c);
std::string trim(const std::string& s);
void appendUtf8(std::string& out, char32_t cp);

// Reads a tool's command line: "--name VALUE" into the string given for the
// name, everything else (and all after "--") into the plain arguments. An
// unknown option or one without its value is an error: the message goes
// into `why` and the result is empty.
struct Arguments {
  std::vector<std::string> plain;
  std::string why;
  bool ok() const { return why.empty(); }
};
Arguments readArguments(int argc, const char* const* argv, const std::map<std::string, std::string*>& options);

}  // namespace cook
