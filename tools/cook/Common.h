#pragma once
// What every cook step shares: its error list and a few text helpers.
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

}  // namespace cook
