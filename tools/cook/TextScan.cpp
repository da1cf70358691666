/*
 * Gathers the characters used by C++ string literals and JSON string values, with the places where
 * those beyond ASCII occur. Each scanner extracts string text in its own way and hands it to
 * addText, which decodes the UTF-8 and adds to the caller's CharUses, so one map can collect
 * several files. After a failure the map may already hold characters read before the bad spot.
 */
#include "tools/cook/TextScan.h"

#include <cctype>
#include <functional>

#include <nlohmann/json.hpp>

namespace cook {
namespace {

// Adds the characters of `text` (UTF-8); false on a broken sequence.
bool addText(const std::string& text, const std::string& place, CharUses& uses) {
  for (size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length, and 0 marks a byte that cannot start a sequence. In hex, C3
    // A9 has length 2, the lead keeps C3 & 1F = 3, and 3 << 6 | 29 gives E9.
    int len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
    if (len == 0 || i + len > text.size()) return false;
    char32_t cp = len == 1 ? lead : lead & (0x7f >> len);
    for (int k = 1; k < len; ++k) {
      const unsigned char c = static_cast<unsigned char>(text[i + k]);
      if ((c & 0xc0) != 0x80) return false;
      cp = cp << 6 | (c & 0x3f);
    }
    i += len;
    if (cp == '\n' || cp == '\r' || cp == '\t') continue;
    // ASCII characters get an entry too, but no places. Comparing with the last place is enough to
    // avoid repeats within a call, since a call has a single place.
    auto& where = uses[cp];
    if (cp >= 0x80 && (where.empty() || where.back() != place)) where.push_back(place);
  }
  return true;
}

}  // namespace

bool scanCppStrings(const std::string& s, const std::string& file, CharUses& uses, std::string& why) {
  size_t line = 1;
  const size_t n = s.size();
  auto place = [&] { return file + ":" + std::to_string(line); };
  auto text = [&](const std::string& t, size_t startLine) {
    if (addText(t, file + ":" + std::to_string(startLine), uses)) return true;
    why = "line " + std::to_string(startLine) + ": a string that is not valid UTF-8";
    return false;
  };
  for (size_t i = 0; i < n; ++i) {
    const char c = s[i];
    if (c == '\n') {
      ++line;
    } else if (c == '/' && i + 1 < n && s[i + 1] == '/') {
      while (i < n && s[i] != '\n') ++i;
      // Steps back so that the loop sees the newline and counts the line.
      --i;
    } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
      const size_t end = s.find("*/", i + 2);
      if (end == std::string::npos) break;
      for (size_t k = i; k < end; ++k) line += s[k] == '\n';
      i = end + 1;
    } else if (c == '\'') {
      // A digit separator (1'000) or a character literal: skipped either way.
      if (i > 0 && std::isalnum(static_cast<unsigned char>(s[i - 1]))) continue;
      // A literal such as '"' must be skipped whole, or its quote would open a string.
      for (++i; i < n && s[i] != '\'' && s[i] != '\n'; ++i)
        if (s[i] == '\\') ++i;
    } else if (c == '"') {
      const bool raw = i > 0 && s[i - 1] == 'R';
      // A raw string may span lines, so its uses are listed under the line where it opens.
      const size_t startLine = line;
      std::string t;
      if (raw) {
        const size_t open = s.find('(', i);
        if (open == std::string::npos) break;
        // For R"ab(text)ab" the delimiter is ab and the string ends at )ab"; quotes and
        // backslashes before that are plain text.
        const std::string close = ")" + s.substr(i + 1, open - i - 1) + "\"";
        const size_t end = s.find(close, open);
        if (end == std::string::npos) {
          why = "line " + std::to_string(startLine) + ": an unterminated raw string";
          return false;
        }
        t = s.substr(open + 1, end - open - 1);
        for (char k : t) line += k == '\n';
        i = end + close.size() - 1;
      } else {
        for (++i; i < n && s[i] != '"'; ++i) {
          if (s[i] == '\n') {
            why = place() + ": an unterminated string";
            return false;
          }
          if (s[i] == '\\' && i + 1 < n) {
            ++i;  // an escape stands for ASCII or a control character
            continue;
          }
          t += s[i];
        }
        if (i >= n) {
          why = "line " + std::to_string(startLine) + ": an unterminated string";
          return false;
        }
      }
      if (!text(t, startLine)) return false;
    }
  }
  return true;
}

bool scanJsonTexts(const std::string& text, const std::string& file, CharUses& uses, std::string& why) {
  // The false turns off exceptions, so bad input comes back as a discarded value.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    why = "not valid JSON";
    return false;
  }
  bool ok = true;
  // Builds the path on the way down: in {"a":["x"]} the x is at /a/0. Object keys go into the path
  // but are not scanned as text. A bad string clears ok and the walk goes on.
  std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& v,
                                                                             const std::string& pointer) {
    if (v.is_string()) {
      if (!addText(v.get<std::string>(), file + " at " + (pointer.empty() ? "/" : pointer), uses)) ok = false;
    } else if (v.is_object()) {
      for (auto it = v.begin(); it != v.end(); ++it) walk(*it, pointer + "/" + it.key());
    } else if (v.is_array()) {
      for (size_t k = 0; k < v.size(); ++k) walk(v[k], pointer + "/" + std::to_string(k));
    }
  };
  walk(j, "");
  if (!ok) why = "a string that is not valid UTF-8";
  return ok;
}

}  // namespace cook
