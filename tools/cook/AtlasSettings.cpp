/*
 * Reads an atlas's JSON settings into Settings, checks them, and answers which page group a sprite
 * belongs to. loadSettings checks the top level and the groups but stores each sprite's entry as
 * raw JSON; spriteSettings checks and reads one such entry. Both report each problem through
 * addError and carry on to the next key, so one run can show several mistakes. After a false
 * result the output may be partly filled.
 */
#include "tools/cook/AtlasSettings.h"

#include <cmath>

#include "tools/cook/Common.h"

namespace cook {

namespace {
bool positiveNumber(const nlohmann::json& j) {
  // The type test must come first, because get<double>() throws on a value that isn't a number.
  // Zero is refused as well.
  return j.is_number() && std::isfinite(j.get<double>()) && j.get<double>() > 0;
}

}  // namespace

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
      // Only the container is checked here; a bad value inside a sprite's entry goes unnoticed
      // until spriteSettings reads it.
      for (auto sp = it->begin(); sp != it->end(); ++sp) s.sprites[sp.key()] = *sp;
    } else if (key == "groups") {
      if (!it->is_object()) {
        addError(path + ": \"groups\" must be an object of group name to a list of sprite names");
        ok = false;
        continue;
      }
      for (auto g = it->begin(); g != it->end(); ++g) {
        if (!g->is_array() || g.key().empty()) {
          addError(path + ": group '" + g.key() + "' must be a list of sprite names (a trailing * matches a prefix)");
          ok = false;
          continue;
        }
        for (const auto& pattern : *g) {
          // Empty patterns are refused here because groupOf calls back() on each one, which needs
          // at least one character.
          if (!pattern.is_string() || pattern.get<std::string>().empty()) {
            addError(path + ": group '" + g.key() + "' holds something that is not a sprite name");
            ok = false;
          } else {
            s.groups.push_back({g.key(), pattern.get<std::string>()});
          }
        }
      }
    } else {
      addError(path + ": unknown setting \"" + key + "\" (known: ppu, scale, sprites, groups)");
      ok = false;
    }
  }
  return ok;
}

// Settings that the entry doesn't name keep the value already in out, so {"ppu": 240} leaves the
// pivot as the caller set it.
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
      // Both numbers are checked before either is stored, so a bad pair never leaves half a pivot.
      // There is no range limit: a pivot outside 0 to 1 is accepted.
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

// The first matching pair decides, so a sprite that fits several patterns gets the group of the
// earliest one in the list.
std::string Settings::groupOf(const std::string& sprite) const {
  for (const auto& [group, pattern] : groups) {
    const bool prefix = pattern.back() == '*';
    // A trailing * compares only the characters before it: "Battery*" compares seven, so "Battery"
    // and "Battery2" match but "Bat" doesn't. A lone * compares none and matches every sprite.
    if (prefix ? sprite.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0 : sprite == pattern)
      return group;
  }
  return "";
}

}  // namespace cook
