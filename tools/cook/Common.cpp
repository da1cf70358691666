/*
 * Keeps one process-wide list of error messages and supplies small helpers for files, ASCII text,
 * UTF-8 and command lines. Steps add messages as they go; flushErrors prints the list and reports
 * whether it held any, and clearErrors empties it. The list has no lock, so it must not be used
 * from several threads at once.
 */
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

// The list is left in place, so a second call prints the same messages again.
bool flushErrors() {
  for (const auto& e : g_errors) std::fprintf(stderr, "error: %s\n", e.c_str());
  return !g_errors.empty();
}

std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  // An empty file makes this insertion set failbit on s, not on in, so the result is an empty
  // string rather than nullopt.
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


void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // U+00E9 becomes 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

Arguments readArguments(int argc, const char* const* argv, const std::map<std::string, std::string*>& options) {
  Arguments result;
  for (int a = 1; a < argc; ++a) {
    const std::string arg = argv[a];
    // Must come before the prefix test, which would look up an empty option name.
    if (arg == "--") {
      result.plain.insert(result.plain.end(), argv + a + 1, argv + argc);
      break;
    }
    if (arg.rfind("--", 0) != 0) {
      result.plain.push_back(arg);
      continue;
    }
    const auto option = options.find(arg.substr(2));
    if (option == options.end()) {
      result.why = "unknown option " + arg;
    } else if (a + 1 >= argc) {
      result.why = arg + " needs a value";
    } else {
      *option->second = argv[++a];
      continue;
    }
    // Strings already set by earlier options keep their new values; just the plain arguments are
    // dropped.
    result.plain.clear();
    return result;
  }
  return result;
}

}  // namespace cook
