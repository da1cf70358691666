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
    // A picture with English words ("Images/Overseas/<Atlas>") may have a
    // twin in the words of the game's language, of the same name, in
    // "Images/Overseas/<Language>/<Atlas>"; the atlas of those twins when the
    // content has one, else empty. A language's twins override the English
    // ones as the atlas loads, so a language without its own shows English.
    static std::string TwinAtlasOf(const std::string& path);
    // One sprite of the atlas, its language's twin when there is one.
    static engine::SpritePtr LoadTwinnedSprite(const std::string& path, const std::string& name);
    // The sprite, or nullptr with a log line naming it.
    engine::SpritePtr GetSprite(const std::string& imgName) const;
    std::map<std::string, engine::SpritePtr> spriteDic;
};
