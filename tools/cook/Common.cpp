#include "tools/cook/Common.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace cook {
namespace {
std::vector<std::string> g_errors;

}  // namespace

void addError(std::string message) { g_errors.push_back(std::move(message)); }
const std::vector<std::string>& errors() { return g_errors; }
void clearErrors() { g_errors.clear(); }

bool flushErrors() {
  for (const auto& e : g_errors) std::fprintf(stderr, "error: %s\n", e.c_str());
  return !g_errors.empty();
}

std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return s.str();
}

std::string lower(std::string s) {
  for (auto& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && isSpace(s[b])) ++b;
  while (e > b && isSpace(s[e - 1])) --e;
  return s.substr(b, e - b);
}


}  // namespace cook
