/*
 * Walks SVG text once with a small tag scanner, checking that tags nest and collecting the root's
 * size and the fonts that attributes and style sheets name. inspectSvg keeps a stack of open
 * elements, each remembering whether a font is in force, so children inherit it. Font values reach
 * parseFamilyList directly or by way of parseFontShorthand and scanCss; style sheet text is
 * gathered during the walk and scanned after it. installedFamilies returns names in the form
 * familyKey gives, so a name must go through familyKey before it is looked up there.
 */
#include "tools/cook/SvgScan.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <sstream>

#include "tools/cook/Common.h"
#include "tools/cook/Process.h"

namespace cook {
namespace {

// Replaces the five predefined XML entities and numeric references; what it cannot decode is
// copied through unchanged. For &#x41; the digits are 41 in base 16, and the result is A.
std::string decodeEntities(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '&') {
      out += s[i];
      continue;
    }
    const size_t semi = s.find(';', i);
    // A lone ampersand is kept as text. The limit leaves at most 11 characters for the name, so an
    // ampersand in prose does not pair with a distant semicolon.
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
        appendUtf8(out, static_cast<char32_t>(cp));
      }
    } else {
      out += s.substr(i, semi - i + 1);  // an entity of the document's own DTD
    }
    i = semi;
  }
  return out;
}


}  // namespace

// A font-family value: a comma separated list of names, each quoted or not.
// Returns false (with a message) when the list is malformed.
bool parseFamilyList(const std::string& value, std::vector<FontUse>& out, std::string& why) {
  std::vector<std::string> entries;
  std::string cur;
  char quote = 0;
  // Splits at commas outside quotes, keeping the quotes in each entry so that the next loop can
  // tell a quoted name from a bare one. The value 'A, B', serif gives two entries: the quoted name
  // A, B and the generic serif.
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
  // Pushed even when empty, so a trailing comma or an empty value fails below as an empty name.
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
    // A quoted name is taken literally, so "serif" in quotes counts as a real font and not as the
    // generic one. Text after the closing quote, as in "A" b, fails the check on the last
    // character.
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
    // A keyword is valid only on its own. It adds nothing to out, and that is how inspectSvg and
    // scanCss notice that no font was named.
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

namespace {

// The CSS 'font' shorthand: [style variant weight stretch] size[/line-height] family-list
bool parseFontShorthand(const std::string& value, std::vector<FontUse>& out, std::string& why) {
  const std::string v = trim(value);
  const std::string l = lower(v);
  static const std::set<std::string> systemFonts = {"caption", "icon", "menu", "message-box",
                                                    "small-caption", "status-bar"};
  // These whole-value forms contain no size, so they are handled before the search for one.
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
    // A slash here gives an empty token without moving i, so going on would loop forever; the
    // value is reported as having no family instead.
    if (token.empty()) break;
    const bool isSize = std::isdigit(static_cast<unsigned char>(token[0])) || token[0] == '.' ||
                        sizeWords.count(token) > 0;
    if (!isSize) continue;
    while (i < v.size() && isSpace(v[i])) ++i;
    // For italic 12px/1.5 Arial the token 12px ends at the slash, the line height 1.5 is stepped
    // over, and Arial is left as the family list. Blanks around the slash are allowed.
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
  // Braces split just as semicolons do, so text{font-family:Foo;fill:red} yields text,
  // font-family:Foo, fill:red and an empty last piece, and no selector sticks to the first
  // declaration. Semicolons and braces inside quotes stay in their value.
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
    // Cuts off !important, which is not part of the font list.
    const size_t bang = value.find('!');
    if (bang != std::string::npos) value = trim(value.substr(0, bang));
    // namesFont is raised when out has grown, so font-family: inherit does not count. It is never
    // lowered here, since the caller may already have set it from an attribute.
    const size_t before = out.size();
    const bool ok = prop == "font" ? parseFontShorthand(value, out, why)
                                   : parseFamilyList(value, out, why);
    if (!ok) return false;
    if (out.size() > before) namesFont = true;
  }
  return true;
}

// Converts an absolute length to px at 96 px per inch: 72pt gives 72 * 96 / 72 = 96. Text without
// a number, units outside the table such as % and em, and values that are zero, negative or not
// finite leave ok false, and the 0 returned then is no length.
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


// Drops a namespace prefix, so svg:text is handled as text; the prefix is not resolved to a
// namespace.
std::string localName(const std::string& name) {
  const size_t colon = name.find(':');
  return colon == std::string::npos ? name : name.substr(colon + 1);
}

}  // namespace

bool inspectSvg(const std::string& text, SvgInfo& info, std::string& why) {
  // One open element: its full name, prefix included, to match against the end tag, and whether a
  // font applies to its content.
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
  // Counts the lines up to i, which stays at the start of a construct until that construct is
  // accepted, so the message points to where the bad tag or comment begins.
  auto fail = [&](const std::string& what) {
    size_t line = 1;
    for (size_t k = 0; k < i && k < n; ++k) line += text[k] == '\n';
    why = "not well-formed SVG at line " + std::to_string(line) + ": " + what;
    return false;
  };
  // Skips a UTF-8 byte order mark, which would otherwise count as text outside the root.
  if (at("\xEF\xBB\xBF")) i = 3;
  while (i < n) {
    if (text[i] != '<') {
      const size_t next = text.find('<', i);
      const std::string chunk = text.substr(i, (next == std::string::npos ? n : next) - i);
      // Entities are decoded here because XML is read before CSS; the CDATA branch below takes its
      // text raw, since entities have no meaning there.
      if (!stack.empty() && localName(stack.back().name) == "style") {
        sheetCss += decodeEntities(chunk);
      } else if (stack.empty() && !trim(chunk).empty()) {
        return fail("text outside the root element");
      }
      i = next == std::string::npos ? n : next;
      continue;
    }
    // Comments and CDATA must be tested before the plain <! below, which would match them too.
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
      // Ends at the first > outside quotes and brackets, so a declaration in the internal subset,
      // such as <!ENTITY a "b">, does not end the DOCTYPE early.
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
    // Each round reads a name, an equals sign and a quoted value, or ends the tag. The value runs
    // to the next quote mark of its own kind, so > and / inside it are plain text.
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
      // A width or height that is present but unusable, such as 100%, is refused even when a
      // viewBox could supply the size.
      if ((attrs.count("width") && !okW) || (attrs.count("height") && !okH)) {
        why = "the <svg> width/height must be positive absolute lengths (px), not '" +
              attrs["width"] + "' x '" + attrs["height"] + "'";
        return false;
      }
      if (!okW || !okH) {
        // The viewBox fills in just the side that is missing. Commas become blanks, so "0,0 24,32"
        // gives the numbers 0, 0, 24 and 32, and a size of 24 by 32.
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
    // A font set on a <g> reaches the <text> inside it through the parent's flag; an element with
    // font-family="inherit" falls back to that flag as well.
    const bool hasFont = namesFont || (!stack.empty() && stack.back().hasFont);
    // Just noted for now, because a style element later in the document may still name a font.
    if ((local == "text" || local == "flowRoot") && !hasFont) unstyledText = true;
    // A self-closed element never goes on the stack, so a self-closed root has to be marked as
    // closed here; no end tag will do it.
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
  // Scanned after the walk because the CSS may be spread over several style elements, text chunks
  // and CDATA sections.
  if (!scanCss(sheetCss, info.fonts, cssNamesFont, bad)) {
    why = bad;
    return false;
  }
  // Selectors are not matched against elements: one font declaration anywhere in the sheets is
  // enough to accept the text.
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

// nullopt means the list could not be obtained and why is set; an empty set means the command
// succeeded but printed no names.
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
    // A backslash protects the next character, so Foo\,Bar stays one name. It must be tested
    // first, or the escaped comma would split the name.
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


}  // namespace cook
