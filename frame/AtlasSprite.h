#pragma once
// All sprites stored under one resource path, by name.
#include <map>
#include <string>

#include "engine/Resources.h"

class AtlasSprite {
public:
    explicit AtlasSprite(const std::string& path);
    void LoadSprite(const std::string& path);
    // The sprite, or nullptr with a log line naming it.
    engine::SpritePtr GetSprite(const std::string& imgName) const;
    std::map<std::string, engine::SpritePtr> spriteDic;
};
