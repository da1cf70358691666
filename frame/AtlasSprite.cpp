#include "frame/AtlasSprite.h"

#include "engine/Errors.h"
#include "engine/Log.h"
#include "engine/World.h"

AtlasSprite::AtlasSprite(const std::string& path, bool required) { LoadSprite(path, required); }

void AtlasSprite::LoadSprite(const std::string& path, bool required) {
    auto load = [&] {
        auto atlas = engine::Resources::LoadAtlas(path, required);
        for (const auto& [name, sprite] : atlas->sprites) {
            // Names are kept without their file extension.
            const size_t dot = name.rfind('.');
            const std::string key = dot == std::string::npos ? name : name.substr(0, dot);
            if (!spriteDic.emplace(key, sprite).second)
                throw engine::ContentError("atlas " + path + " holds two sprites named " + key);
        }
    };
    if (required) engine::World::Current()->Require(load);
    else load();
}

engine::SpritePtr AtlasSprite::GetSprite(const std::string& imgName) const {
    auto it = spriteDic.find(imgName);
    if (it != spriteDic.end()) return it->second;
    engine::Log("以下のspriteが見つかりません: " + imgName);
    return nullptr;
}
