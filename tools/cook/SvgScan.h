#pragma once
// Reads just enough SVG to cook it: the root's size and every font the art
// names (in attributes, style attributes and style sheets), and asks
// fontconfig which fonts are installed. rsvg-convert would silently draw a
// substitute for a missing font, so the cook refuses art that names one.
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace cook {

struct FontUse {
  std::string family;
  bool generic = false;  // "sans-serif" and the like: names no real font
};

struct SvgInfo {
  double width = 0, height = 0;  // px
  std::vector<FontUse> fonts;
};

// False with a message when the text is not usable SVG: not well-formed, no
// size, a malformed font list, or text that names no font at all.
bool inspectSvg(const std::string& text, SvgInfo& info, std::string& why);
// A font-family value; false with a message when malformed.
bool parseFamilyList(const std::string& value, std::vector<FontUse>& out, std::string& why);
// fontconfig compares family names ignoring case and blanks; so do we.
std::string familyKey(const std::string& family);
// The installed families (as familyKey), listed by `fcList`.
std::optional<std::set<std::string>> installedFamilies(const std::string& fcList, std::string& why);

}  // namespace cook
