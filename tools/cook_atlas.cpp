// cook_atlas: renders one folder of SVG art into a single sprite sheet (PNG)
// and the index the engine reads to find each sprite in it.
//
//   cook_atlas --sheet OUT.png --index OUT.json [--settings atlas.json]
//              [--rsvg-convert PROGRAM] [--fc-list PROGRAM] [--jobs N] SVG...
//
// Every SVG becomes one sprite named after its file (without extension),
// rendered by rsvg-convert at its own width/height times the atlas scale.
// Before anything is rendered, every font the art names must be installed:
// rsvg-convert would silently draw a substitute, and the game ships IPAex
// Gothic, so art that names anything else (or a generic family) is broken.
// Any problem is reported with the file it comes from and the tool exits 1
// without touching its outputs.

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

#ifndef COOK_RSVG_CONVERT
#define COOK_RSVG_CONVERT "rsvg-convert"
#endif
#ifndef COOK_FC_LIST
#define COOK_FC_LIST "fc-list"
#endif

constexpr int kPadding = 2;       // transparent pixels around every sprite
constexpr int kMaxSheet = 4096;   // largest texture every target GPU takes

std::vector<std::string> g_errors;

void addError(std::string message) { g_errors.push_back(std::move(message)); }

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

// ---------------------------------------------------------------------------
// Running helper programs.

struct RunResult {
  bool started = false;
  int exitCode = -1;
  std::string out;
  std::string error;
};

RunResult run(const std::vector<std::string>& args) {
  RunResult r;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    r.error = std::strerror(errno);
    return r;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    r.error = std::strerror(rc);
    return r;
  }
  r.started = true;
  char buf[65536];
  for (;;) {
    const ssize_t n = read(fds[0], buf, sizeof buf);
    if (n > 0) {
      r.out.append(buf, static_cast<size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  close(fds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
}

// ---------------------------------------------------------------------------
// Reading just enough SVG: the root size and every font the art names.

void appendUtf8(std::string& out, unsigned long cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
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

std::string decodeEntities(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '&') {
      out += s[i];
      continue;
    }
    const size_t semi = s.find(';', i);
    if (semi == std::string::npos || semi - i > 12) {
      out += s[i];
      continue;
    }
    const std::string name = s.substr(i + 1, semi - i - 1);
    if (name == "lt") out += '<';
    else if (name == "gt") out += '>';
    else if (name == "amp") out += '&';
    else if (name == "quot") out += '"';
    else if (name == "apos") out += '\'';
    else if (name.size() > 1 && name[0] == '#') {
      const bool hex = name[1] == 'x' || name[1] == 'X';
      char* end = nullptr;
      const std::string digits = name.substr(hex ? 2 : 1);
      const unsigned long cp = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
      if (digits.empty() || *end != '\0' || cp > 0x10FFFF) {
        out += s.substr(i, semi - i + 1);
      } else {
        appendUtf8(out, cp);
      }
    } else {
      out += s.substr(i, semi - i + 1);  // an entity of the document's own DTD
    }
    i = semi;
  }
  return out;
}

struct FontUse {
  std::string family;
  bool generic = false;
};

// A font-family value: a comma separated list of names, each quoted or not.
// Returns false (with a message) when the list is malformed.
bool parseFamilyList(const std::string& value, std::vector<FontUse>& out, std::string& why) {
  std::vector<std::string> entries;
  std::string cur;
  char quote = 0;
  for (char c : value) {
    if (quote) {
      cur += c;
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
      cur += c;
    } else if (c == ',') {
      entries.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (quote) {
    why = "unterminated quote in font-family '" + value + "'";
    return false;
  }
  entries.push_back(cur);
  static const std::set<std::string> generic = {
      "serif",    "sans-serif",    "monospace",    "cursive",    "fantasy", "system-ui",
      "ui-serif", "ui-sans-serif", "ui-monospace", "ui-rounded", "emoji",   "math",
      "fangsong"};
  static const std::set<std::string> keywords = {"inherit", "initial", "unset", "revert"};
  for (const auto& raw : entries) {
    const std::string p = trim(raw);
    if (p.empty()) {
      why = "empty name in font-family '" + value + "'";
      return false;
    }
    if (p[0] == '"' || p[0] == '\'') {
      if (p.size() < 2 || p.back() != p[0]) {
        why = "malformed quoted name in font-family '" + value + "'";
        return false;
      }
      out.push_back({p.substr(1, p.size() - 2), false});
      continue;
    }
    std::string name;
    bool gap = false;
    for (char c : p) {
      if (isSpace(c)) {
        gap = true;
        continue;
      }
      if (gap && !name.empty()) name += ' ';
      gap = false;
      name += c;
    }
    const std::string l = lower(name);
    if (keywords.count(l)) {
      if (entries.size() > 1) {
        why = "'" + name + "' cannot be combined with other names in font-family '" + value + "'";
        return false;
      }
      continue;  // inherits: names nothing
    }
    out.push_back({name, generic.count(l) > 0});
  }
  return true;
}

// The CSS 'font' shorthand: [style variant weight stretch] size[/line-height] family-list
bool parseFontShorthand(const std::string& value, std::vector<FontUse>& out, std::string& why) {
  const std::string v = trim(value);
  const std::string l = lower(v);
  static const std::set<std::string> systemFonts = {"caption", "icon", "menu", "message-box",
                                                    "small-caption", "status-bar"};
  if (l == "inherit" || l == "initial" || l == "unset" || l == "revert") return true;
  if (systemFonts.count(l)) {
    out.push_back({v, true});
    return true;
  }
  static const std::set<std::string> sizeWords = {"xx-small", "x-small", "small",   "medium",
                                                  "large",    "x-large", "xx-large", "xxx-large",
                                                  "larger",   "smaller"};
  size_t i = 0;
  while (i < v.size()) {
    while (i < v.size() && isSpace(v[i])) ++i;
    const size_t start = i;
    while (i < v.size() && !isSpace(v[i]) && v[i] != '/') ++i;
    const std::string token = lower(v.substr(start, i - start));
    if (token.empty()) break;
    const bool isSize = std::isdigit(static_cast<unsigned char>(token[0])) || token[0] == '.' ||
                        sizeWords.count(token) > 0;
    if (!isSize) continue;
    while (i < v.size() && isSpace(v[i])) ++i;
    if (i < v.size() && v[i] == '/') {  // line-height follows the size
      ++i;
      while (i < v.size() && isSpace(v[i])) ++i;
      while (i < v.size() && !isSpace(v[i])) ++i;
    }
    const std::string families = trim(v.substr(i));
    if (families.empty()) break;
    return parseFamilyList(families, out, why);
  }
  why = "cannot find the font family in font '" + value + "'";
  return false;
}

// Declarations of a style attribute or a style sheet. Selectors and at-rules
// simply never look like 'font' or 'font-family' declarations.
bool scanCss(const std::string& cssIn, std::vector<FontUse>& out, bool& namesFont, std::string& why) {
  std::string css;
  for (size_t i = 0; i < cssIn.size(); ++i) {  // drop comments
    if (cssIn.compare(i, 2, "/*") == 0) {
      const size_t end = cssIn.find("*/", i + 2);
      if (end == std::string::npos) break;
      i = end + 1;
      continue;
    }
    css += cssIn[i];
  }
  std::vector<std::string> decls;
  std::string cur;
  char quote = 0;
  for (char c : css) {
    if (quote) {
      if (c == quote) quote = 0;
      cur += c;
    } else if (c == '"' || c == '\'') {
      quote = c;
      cur += c;
    } else if (c == ';' || c == '{' || c == '}') {
      decls.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  decls.push_back(cur);
  for (const auto& d : decls) {
    const size_t colon = d.find(':');
    if (colon == std::string::npos) continue;
    const std::string prop = lower(trim(d.substr(0, colon)));
    if (prop != "font-family" && prop != "font") continue;
    std::string value = trim(d.substr(colon + 1));
    const size_t bang = value.find('!');
    if (bang != std::string::npos) value = trim(value.substr(0, bang));
    const size_t before = out.size();
    const bool ok = prop == "font" ? parseFontShorthand(value, out, why)
                                   : parseFamilyList(value, out, why);
    if (!ok) return false;
    if (out.size() > before) namesFont = true;
  }
  return true;
}

double parseLength(const std::string& text, bool& ok) {
  ok = false;
  const std::string t = trim(text);
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  if (end == t.c_str()) return 0;
  const std::string unit = lower(trim(end));
  static const std::map<std::string, double> perUnit = {
      {"", 1.0},          {"px", 1.0},         {"pt", 96.0 / 72.0}, {"pc", 16.0},
      {"mm", 96.0 / 25.4}, {"cm", 96.0 / 2.54}, {"in", 96.0}};
  const auto it = perUnit.find(unit);
  if (it == perUnit.end() || !std::isfinite(v) || v <= 0) return 0;
  ok = true;
  return v * it->second;
}

struct SvgInfo {
  double width = 0, height = 0;
  std::vector<FontUse> fonts;
};

std::string localName(const std::string& name) {
  const size_t colon = name.find(':');
  return colon == std::string::npos ? name : name.substr(colon + 1);
}

// Returns false with a message when the file is not usable SVG.
bool inspectSvg(const std::string& text, SvgInfo& info, std::string& why) {
  struct Open {
    std::string name;
    bool hasFont;
  };
  std::vector<Open> stack;
  bool sawRoot = false, rootClosed = false, cssNamesFont = false, unstyledText = false;
  std::string sheetCss;
  size_t i = 0;
  const size_t n = text.size();
  auto at = [&](const char* s) { return text.compare(i, std::strlen(s), s) == 0; };
  auto fail = [&](const std::string& what) {
    size_t line = 1;
    for (size_t k = 0; k < i && k < n; ++k) line += text[k] == '\n';
    why = "not well-formed SVG at line " + std::to_string(line) + ": " + what;
    return false;
  };
  if (at("\xEF\xBB\xBF")) i = 3;
  while (i < n) {
    if (text[i] != '<') {
      const size_t next = text.find('<', i);
      const std::string chunk = text.substr(i, (next == std::string::npos ? n : next) - i);
      if (!stack.empty() && localName(stack.back().name) == "style") {
        sheetCss += decodeEntities(chunk);
      } else if (stack.empty() && !trim(chunk).empty()) {
        return fail("text outside the root element");
      }
      i = next == std::string::npos ? n : next;
      continue;
    }
    if (at("<!--")) {
      const size_t end = text.find("-->", i + 4);
      if (end == std::string::npos) return fail("unterminated comment");
      i = end + 3;
      continue;
    }
    if (at("<![CDATA[")) {
      const size_t end = text.find("]]>", i + 9);
      if (end == std::string::npos) return fail("unterminated CDATA section");
      if (!stack.empty() && localName(stack.back().name) == "style")
        sheetCss += text.substr(i + 9, end - i - 9);
      i = end + 3;
      continue;
    }
    if (at("<?")) {
      const size_t end = text.find("?>", i + 2);
      if (end == std::string::npos) return fail("unterminated processing instruction");
      i = end + 2;
      continue;
    }
    if (at("<!")) {  // DOCTYPE, possibly with an internal subset
      int depth = 0;
      char quote = 0;
      size_t k = i + 2;
      for (; k < n; ++k) {
        const char c = text[k];
        if (quote) {
          if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
          quote = c;
        } else if (c == '[') {
          ++depth;
        } else if (c == ']') {
          --depth;
        } else if (c == '>' && depth <= 0) {
          break;
        }
      }
      if (k >= n) return fail("unterminated declaration");
      i = k + 1;
      continue;
    }
    if (at("</")) {
      size_t k = i + 2;
      while (k < n && !isSpace(text[k]) && text[k] != '>') ++k;
      const std::string name = text.substr(i + 2, k - i - 2);
      while (k < n && isSpace(text[k])) ++k;
      if (k >= n || text[k] != '>') return fail("malformed end tag </" + name + ">");
      if (stack.empty() || stack.back().name != name)
        return fail("end tag </" + name + "> does not match " +
                    (stack.empty() ? std::string("anything") : "<" + stack.back().name + ">"));
      stack.pop_back();
      if (stack.empty()) rootClosed = true;
      i = k + 1;
      continue;
    }
    // A start tag.
    size_t k = i + 1;
    while (k < n && !isSpace(text[k]) && text[k] != '>' && text[k] != '/') ++k;
    const std::string name = text.substr(i + 1, k - i - 1);
    if (name.empty()) return fail("stray '<'");
    if (rootClosed) return fail("element <" + name + "> after the root element");
    std::map<std::string, std::string> attrs;
    bool selfClosing = false;
    for (;;) {
      while (k < n && isSpace(text[k])) ++k;
      if (k >= n) return fail("unterminated tag <" + name + ">");
      if (text[k] == '>') {
        ++k;
        break;
      }
      if (text[k] == '/') {
        if (k + 1 >= n || text[k + 1] != '>') return fail("malformed tag <" + name + ">");
        selfClosing = true;
        k += 2;
        break;
      }
      const size_t a = k;
      while (k < n && !isSpace(text[k]) && text[k] != '=' && text[k] != '>' && text[k] != '/') ++k;
      const std::string attr = text.substr(a, k - a);
      while (k < n && isSpace(text[k])) ++k;
      if (k >= n || text[k] != '=') return fail("attribute '" + attr + "' of <" + name + "> has no value");
      ++k;
      while (k < n && isSpace(text[k])) ++k;
      if (k >= n || (text[k] != '"' && text[k] != '\''))
        return fail("attribute '" + attr + "' of <" + name + "> is not quoted");
      const char q = text[k];
      const size_t close = text.find(q, k + 1);
      if (close == std::string::npos) return fail("unterminated attribute '" + attr + "'");
      attrs[attr] = decodeEntities(text.substr(k + 1, close - k - 1));
      k = close + 1;
    }
    i = k;

    const std::string local = localName(name);
    if (!sawRoot) {
      if (local != "svg") return fail("the root element is <" + name + ">, not <svg>");
      sawRoot = true;
      bool okW = false, okH = false;
      if (attrs.count("width")) info.width = parseLength(attrs["width"], okW);
      if (attrs.count("height")) info.height = parseLength(attrs["height"], okH);
      if ((attrs.count("width") && !okW) || (attrs.count("height") && !okH)) {
        why = "the <svg> width/height must be positive absolute lengths (px), not '" +
              attrs["width"] + "' x '" + attrs["height"] + "'";
        return false;
      }
      if (!okW || !okH) {
        std::istringstream vb(attrs.count("viewBox") ? attrs["viewBox"] : "");
        std::string part;
        std::vector<double> nums;
        while (vb >> part) {
          for (auto& c : part)
            if (c == ',') c = ' ';
          std::istringstream p(part);
          double d;
          while (p >> d) nums.push_back(d);
        }
        if (nums.size() != 4 || nums[2] <= 0 || nums[3] <= 0) {
          why = "the <svg> element has neither width/height nor a usable viewBox";
          return false;
        }
        if (!okW) info.width = nums[2];
        if (!okH) info.height = nums[3];
      }
    }

    std::vector<FontUse> own;
    std::string bad;
    bool namesFont = false;
    for (const char* key : {"font-family", "font"}) {
      const auto it = attrs.find(key);
      if (it == attrs.end()) continue;
      const size_t before = own.size();
      const bool ok = std::strcmp(key, "font") == 0 ? parseFontShorthand(it->second, own, bad)
                                                    : parseFamilyList(it->second, own, bad);
      if (!ok) {
        why = bad;
        return false;
      }
      namesFont = namesFont || own.size() > before;
    }
    if (const auto it = attrs.find("style"); it != attrs.end()) {
      if (!scanCss(it->second, own, namesFont, bad)) {
        why = bad;
        return false;
      }
    }
    info.fonts.insert(info.fonts.end(), own.begin(), own.end());
    const bool hasFont = namesFont || (!stack.empty() && stack.back().hasFont);
    if ((local == "text" || local == "flowRoot") && !hasFont) unstyledText = true;
    if (!selfClosing) stack.push_back({name, hasFont});
    else if (stack.empty()) rootClosed = true;
  }
  if (!sawRoot) {
    why = "no <svg> element";
    return false;
  }
  if (!stack.empty()) {
    why = "not well-formed SVG: <" + stack.back().name + "> is never closed";
    return false;
  }
  std::string bad;
  if (!scanCss(sheetCss, info.fonts, cssNamesFont, bad)) {
    why = bad;
    return false;
  }
  if (unstyledText && !cssNamesFont) {
    why = "has text with no font-family, which would render in a substitute font; "
          "name the game's font (font-family=\"IPAexGothic\")";
    return false;
  }
  return true;
}

// fontconfig compares family names ignoring case and blanks; so do we.
std::string familyKey(const std::string& family) {
  std::string k;
  for (char c : lower(family))
    if (!isSpace(c)) k += c;
  return k;
}

std::optional<std::set<std::string>> installedFamilies(const std::string& fcList, std::string& why) {
  const RunResult r = run({fcList, ":", "family"});
  if (!r.started) {
    why = "cannot run '" + fcList + "' to list the installed fonts: " + r.error +
          " (install fontconfig)";
    return std::nullopt;
  }
  if (r.exitCode != 0) {
    why = "'" + fcList + " : family' failed with exit code " + std::to_string(r.exitCode);
    return std::nullopt;
  }
  std::set<std::string> families;
  std::string cur;
  auto flush = [&] {
    if (!trim(cur).empty()) families.insert(familyKey(trim(cur)));
    cur.clear();
  };
  for (size_t i = 0; i < r.out.size(); ++i) {
    const char c = r.out[i];
    if (c == '\\' && i + 1 < r.out.size()) {
      cur += r.out[++i];
    } else if (c == ',' || c == '\n') {
      flush();
    } else {
      cur += c;
    }
  }
  flush();
  return families;
}

// ---------------------------------------------------------------------------
// Atlas settings (atlas.json next to the SVGs).

struct SpriteSettings {
  double ppu;
  double pivot[2] = {0.5, 0.5};
};

struct Settings {
  double ppu = 1.0;
  double scale = 1.0;
  std::map<std::string, nlohmann::json> sprites;
};

bool positiveNumber(const nlohmann::json& j) {
  return j.is_number() && std::isfinite(j.get<double>()) && j.get<double>() > 0;
}

bool loadSettings(const std::string& path, Settings& s) {
  const auto text = readFile(path);
  if (!text) {
    addError(path + ": cannot read the atlas settings");
    return false;
  }
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(*text);
  } catch (const nlohmann::json::parse_error& e) {
    addError(path + ": invalid JSON: " + e.what());
    return false;
  }
  if (!j.is_object()) {
    addError(path + ": must be a JSON object like {\"ppu\": 1.0, \"scale\": 1.0, \"sprites\": {}}");
    return false;
  }
  bool ok = true;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    if (key == "ppu" || key == "scale") {
      if (!positiveNumber(*it)) {
        addError(path + ": \"" + key + "\" must be a positive number");
        ok = false;
      } else {
        (key == "ppu" ? s.ppu : s.scale) = it->get<double>();
      }
    } else if (key == "sprites") {
      if (!it->is_object()) {
        addError(path + ": \"sprites\" must be an object keyed by sprite name");
        ok = false;
        continue;
      }
      for (auto sp = it->begin(); sp != it->end(); ++sp) s.sprites[sp.key()] = *sp;
    } else {
      addError(path + ": unknown setting \"" + key + "\" (known: ppu, scale, sprites)");
      ok = false;
    }
  }
  return ok;
}

bool spriteSettings(const std::string& path, const std::string& name, const nlohmann::json& j,
                    SpriteSettings& out) {
  if (!j.is_object()) {
    addError(path + ": settings of sprite '" + name + "' must be an object");
    return false;
  }
  bool ok = true;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() == "ppu") {
      if (!positiveNumber(*it)) {
        addError(path + ": \"ppu\" of sprite '" + name + "' must be a positive number");
        ok = false;
      } else {
        out.ppu = it->get<double>();
      }
    } else if (it.key() == "pivot") {
      const auto& p = *it;
      if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number() ||
          !std::isfinite(p[0].get<double>()) || !std::isfinite(p[1].get<double>())) {
        addError(path + ": \"pivot\" of sprite '" + name + "' must be two numbers [x, y]");
        ok = false;
      } else {
        out.pivot[0] = p[0].get<double>();
        out.pivot[1] = p[1].get<double>();
      }
    } else {
      addError(path + ": unknown setting \"" + it.key() + "\" of sprite '" + name +
            "' (known: ppu, pivot)");
      ok = false;
    }
  }
  return ok;
}

// ---------------------------------------------------------------------------
// Packing: shelves of sprites sorted by height, in whichever sheet width wastes
// the least area.

struct Sprite {
  std::string name;
  std::string path;
  int w = 0, h = 0;
  int x = 0, y = 0;
  SpriteSettings settings;
  std::string png;
};

bool shelfPack(std::vector<Sprite*>& order, int sheetWidth, int& usedW, int& usedH) {
  int x = kPadding, y = kPadding, shelf = 0;
  usedW = 0;
  for (Sprite* s : order) {
    if (s->w + 2 * kPadding > sheetWidth) return false;
    if (x + s->w + kPadding > sheetWidth) {
      y += shelf + kPadding;
      x = kPadding;
      shelf = 0;
    }
    s->x = x;
    s->y = y;
    x += s->w + kPadding;
    shelf = std::max(shelf, s->h);
    usedW = std::max(usedW, x);
  }
  usedH = y + shelf + kPadding;
  return true;
}

bool pack(std::vector<Sprite>& sprites, int& sheetW, int& sheetH) {
  std::vector<Sprite*> order;
  for (auto& s : sprites) order.push_back(&s);
  std::sort(order.begin(), order.end(), [](const Sprite* a, const Sprite* b) {
    if (a->h != b->h) return a->h > b->h;
    if (a->w != b->w) return a->w > b->w;
    return a->name < b->name;
  });
  long bestArea = -1;
  int bestWidth = 0;
  for (int width = 64; width <= kMaxSheet; width *= 2) {
    int w = 0, h = 0;
    if (!shelfPack(order, width, w, h) || h > kMaxSheet) continue;
    const long area = static_cast<long>(w) * h;
    if (bestArea < 0 || area < bestArea ||
        (area == bestArea && std::max(w, h) < std::max(sheetW, sheetH))) {
      bestArea = area;
      bestWidth = width;
      sheetW = w;
      sheetH = h;
    }
  }
  if (bestArea < 0) return false;
  int w = 0, h = 0;
  shelfPack(order, bestWidth, w, h);
  return true;
}

// ---------------------------------------------------------------------------

bool writeAtomically(const fs::path& path, const std::string& bytes) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  const fs::path tmp = path.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out.flush()) {
      addError("cannot write " + tmp.string());
      return false;
    }
  }
  fs::rename(tmp, path, ec);
  if (ec) {
    addError("cannot write " + path.string() + ": " + ec.message());
    return false;
  }
  return true;
}

void usage() {
  std::fprintf(stderr,
               "usage: cook_atlas --sheet OUT.png --index OUT.json [--settings atlas.json]\n"
               "                  [--rsvg-convert PROGRAM] [--fc-list PROGRAM] [--jobs N] "
               "SVG...\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::string sheetPath, indexPath, settingsPath;
  std::string rsvg = COOK_RSVG_CONVERT, fcList = COOK_FC_LIST;
  unsigned jobs = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  std::vector<std::string> svgs;
  for (int a = 1; a < argc; ++a) {
    const std::string arg = argv[a];
    auto value = [&](std::string& into) {
      if (a + 1 >= argc) {
        std::fprintf(stderr, "error: %s needs a value\n", arg.c_str());
        std::exit(2);
      }
      into = argv[++a];
    };
    if (arg == "--sheet") value(sheetPath);
    else if (arg == "--index") value(indexPath);
    else if (arg == "--settings") value(settingsPath);
    else if (arg == "--rsvg-convert") value(rsvg);
    else if (arg == "--fc-list") value(fcList);
    else if (arg == "--jobs") {
      std::string j;
      value(j);
      jobs = static_cast<unsigned>(std::max(1, std::atoi(j.c_str())));
    } else if (arg == "--") {
      for (++a; a < argc; ++a) svgs.push_back(argv[a]);
    } else if (arg.rfind("--", 0) == 0) {
      std::fprintf(stderr, "error: unknown option %s\n", arg.c_str());
      usage();
      return 2;
    } else {
      svgs.push_back(arg);
    }
  }
  if (sheetPath.empty() || indexPath.empty() || svgs.empty()) {
    usage();
    return 2;
  }
  std::sort(svgs.begin(), svgs.end());
  svgs.erase(std::unique(svgs.begin(), svgs.end()), svgs.end());

  Settings settings;
  if (!settingsPath.empty()) loadSettings(settingsPath, settings);

  // Sprite names: the file names without extension, unique even to a
  // case-insensitive file system.
  std::vector<Sprite> sprites;
  std::map<std::string, std::string> byKey;
  for (const auto& path : svgs) {
    const fs::path p(path);
    if (lower(p.extension().string()) != ".svg") {
      addError(path + ": not an .svg file");
      continue;
    }
    Sprite s;
    s.name = p.stem().string();
    s.path = path;
    if (s.name.empty()) {
      addError(path + ": a sprite needs a file name");
      continue;
    }
    const auto [it, fresh] = byKey.emplace(lower(s.name), path);
    if (!fresh) {
      addError(path + " and " + it->second + " both make sprite '" + s.name +
            "' (names must differ by more than case)");
      continue;
    }
    s.settings.ppu = settings.ppu;
    sprites.push_back(std::move(s));
  }
  for (const auto& [name, j] : settings.sprites) {
    auto it = std::find_if(sprites.begin(), sprites.end(),
                           [&](const Sprite& s) { return s.name == name; });
    if (it == sprites.end()) {
      addError(settingsPath + ": sets sprite '" + name + "', but there is no " + name + ".svg");
      continue;
    }
    spriteSettings(settingsPath, name, j, it->settings);
  }

  // Size and fonts of each SVG.
  std::vector<std::pair<std::string, FontUse>> fonts;
  for (auto& s : sprites) {
    const auto text = readFile(s.path);
    if (!text) {
      addError(s.path + ": cannot read");
      continue;
    }
    SvgInfo info;
    std::string why;
    if (!inspectSvg(*text, info, why)) {
      addError(s.path + ": " + why);
      continue;
    }
    s.w = static_cast<int>(std::lround(info.width * settings.scale));
    s.h = static_cast<int>(std::lround(info.height * settings.scale));
    if (s.w < 1 || s.h < 1 || s.w > kMaxSheet - 2 * kPadding || s.h > kMaxSheet - 2 * kPadding) {
      addError(s.path + ": renders at " + std::to_string(s.w) + "x" + std::to_string(s.h) +
            " px, which does not fit a " + std::to_string(kMaxSheet) + " px sheet");
    }
    for (const auto& f : info.fonts) fonts.emplace_back(s.path, f);
  }
  if (!fonts.empty()) {
    std::string why;
    const auto installed = installedFamilies(fcList, why);
    if (!installed) {
      addError(why);
    } else {
      std::set<std::string> told;
      for (const auto& [path, f] : fonts) {
        if (!told.insert(path + '\n' + f.family).second) continue;
        if (f.generic) {
          addError(path + " names generic font family '" + f.family +
                "'; the art must name the real font (IPAexGothic)");
        } else if (!installed->count(familyKey(f.family))) {
          addError(path + " names font '" + f.family + "', which is not installed");
        }
      }
    }
  }
  if (flushErrors()) return 1;

  // Render, several rsvg-convert processes at a time.
  std::atomic<size_t> next{0};
  std::vector<std::string> renderErrors(sprites.size());
  auto worker = [&] {
    for (size_t k; (k = next++) < sprites.size();) {
      Sprite& s = sprites[k];
      const RunResult r = run({rsvg, "--format", "png", "--width", std::to_string(s.w), "--height",
                               std::to_string(s.h), s.path});
      if (!r.started) {
        renderErrors[k] = "cannot run '" + rsvg + "': " + r.error + " (install librsvg2-bin)";
      } else if (r.exitCode != 0) {
        renderErrors[k] = s.path + ": rsvg-convert failed (exit code " +
                          std::to_string(r.exitCode) + ")";
      } else {
        s.png = r.out;
      }
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < std::min<size_t>(jobs, sprites.size()); ++t) pool.emplace_back(worker);
  for (auto& t : pool) t.join();
  for (auto& e : renderErrors)
    if (!e.empty()) addError(e);
  if (flushErrors()) return 1;

  int sheetW = 0, sheetH = 0;
  if (!pack(sprites, sheetW, sheetH)) {
    addError(sheetPath + ": the sprites do not fit in a " + std::to_string(kMaxSheet) + "x" +
          std::to_string(kMaxSheet) + " sheet; split the folder or lower its scale");
    flushErrors();
    return 1;
  }

  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, sheetW, sheetH, 32, SDL_PIXELFORMAT_RGBA32);
  if (!sheet) {
    std::fprintf(stderr, "error: cannot make a %dx%d sheet: %s\n", sheetW, sheetH, SDL_GetError());
    return 1;
  }
  SDL_FillRect(sheet, nullptr, 0);
  for (auto& s : sprites) {
    SDL_Surface* loaded =
        IMG_Load_RW(SDL_RWFromConstMem(s.png.data(), static_cast<int>(s.png.size())), 1);
    SDL_Surface* img = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(loaded);
    if (!img) {
      addError(s.path + ": cannot read what rsvg-convert rendered: " + SDL_GetError());
      continue;
    }
    if (img->w != s.w || img->h != s.h) {
      addError(s.path + ": rsvg-convert rendered " + std::to_string(img->w) + "x" +
            std::to_string(img->h) + " instead of " + std::to_string(s.w) + "x" +
            std::to_string(s.h));
    } else {
      for (int row = 0; row < s.h; ++row) {
        std::memcpy(static_cast<Uint8*>(sheet->pixels) + (s.y + row) * sheet->pitch + s.x * 4,
                    static_cast<const Uint8*>(img->pixels) + row * img->pitch,
                    static_cast<size_t>(s.w) * 4);
      }
    }
    SDL_FreeSurface(img);
    s.png.clear();
  }
  if (flushErrors()) {
    SDL_FreeSurface(sheet);
    return 1;
  }

  std::error_code ec;
  fs::create_directories(fs::path(sheetPath).parent_path(), ec);
  const std::string sheetTmp = sheetPath + ".tmp";
  const int saved = IMG_SavePNG(sheet, sheetTmp.c_str());
  SDL_FreeSurface(sheet);
  if (saved != 0) {
    std::fprintf(stderr, "error: cannot write %s: %s\n", sheetTmp.c_str(), SDL_GetError());
    return 1;
  }
  fs::rename(sheetTmp, sheetPath, ec);
  if (ec) {
    std::fprintf(stderr, "error: cannot write %s: %s\n", sheetPath.c_str(), ec.message().c_str());
    return 1;
  }

  std::sort(sprites.begin(), sprites.end(),
            [](const Sprite& a, const Sprite& b) { return a.name < b.name; });
  std::string index = "{\"sheet\": " + nlohmann::json(fs::path(sheetPath).filename().string()).dump() +
                      ", \"sprites\": [\n";
  for (size_t k = 0; k < sprites.size(); ++k) {
    const Sprite& s = sprites[k];
    nlohmann::ordered_json j;
    j["name"] = s.name;
    j["x"] = s.x;
    j["y"] = s.y;
    j["w"] = s.w;
    j["h"] = s.h;
    j["ppu"] = s.settings.ppu;
    j["pivot"] = {s.settings.pivot[0], s.settings.pivot[1]};
    index += "  " + j.dump() + (k + 1 < sprites.size() ? ",\n" : "\n");
  }
  index += "]}\n";
  if (!writeAtomically(indexPath, index)) {
    flushErrors();
    return 1;
  }
  return 0;
}
