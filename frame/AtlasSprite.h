#pragma once
// All sprites stored under one resource path, by name.
#include <map>
#include <string>

#include "engine/Resources.h"

class AtlasSprite {
public:
    // A required atlas is one its screen cannot work without: a missing or
    // damaged index stops the game (World::Require) instead of leaving the
    // pictures empty.
    explicit AtlasSprite(const std::string& path, bool required = false);
    void LoadSprite(const std::string& path, bool required = false);
    // The sprite, or nullptr with a log line naming it.
    engine::SpritePtr GetSprite(const std::string& imgName) const;
    std::map<std::string, engine::SpritePtr> spriteDic;
};
