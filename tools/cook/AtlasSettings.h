#pragma once
// An atlas's optional settings (atlas.json beside its SVGs):
//   {"ppu": 1, "scale": 1,
//    "sprites": {"Door": {"ppu": 240, "pivot": [0.5, 0]}},
//    "groups": {"PlasticBag": ["PlasticBagView", "Battery*"]}}
// Problems are reported through addError with the file's name.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace cook {

struct SpriteSettings {
  double ppu = 1.0;
  double pivot[2] = {0.5, 0.5};
};

struct Settings {
  double ppu = 1.0;
  double scale = 1.0;
  std::map<std::string, nlohmann::json> sprites;
  // Page groups in the order given: (group, sprite name or "Prefix*").
  std::vector<std::pair<std::string, std::string>> groups;
  // The group the settings give the sprite, "" for none.
  std::string groupOf(const std::string& sprite) const;
};

bool loadSettings(const std::string& path, Settings& s);
bool spriteSettings(const std::string& path, const std::string& name, const nlohmann::json& j, SpriteSettings& out);

}  // namespace cook
