/*
 * Copies an atlas's sprites into one map, under names cut at the last dot, and answers lookups
 * from it.
 */
#include "frame/AtlasSprite.h"

#include "engine/Errors.h"
#include "engine/Log.h"

AtlasSprite::AtlasSprite(const std::string& path) { LoadSprite(path); }

void AtlasSprite::LoadSprite(const std::string& path) {
    auto atlas = engine::Resources::LoadAtlas(path);
    for (const auto& [name, sprite] : atlas->sprites) {
        // Names are kept without their file extension.
        const size_t dot = name.rfind('.');
        const std::string key = dot == std::string::npos ? name : name.substr(0, dot);
        // Names that differ only in extension, such as a.png and a.jpg, both become a and stop the
        // load here, as does loading the same sprites twice.
        if (!spriteDic.emplace(key, sprite).second)
            throw engine::ContentError("atlas " + path + " holds two sprites named " + key);
    }
}

engine::SpritePtr AtlasSprite::GetSprite(const std::string& imgName) const {
    auto it = spriteDic.find(imgName);
    if (it != spriteDic.end()) return it->second;
    engine::Log("以下のspriteが見つかりません: " + imgName);
    return nullptr;
}
