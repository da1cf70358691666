/*
 * Loads an atlas into a map keyed by bare sprite name, then lays the current language's versions
 * over it. TwinAtlasOf decides whether such a second atlas exists; LoadSprite merges both into
 * spriteDic, while LoadTwinnedSprite looks up one sprite without touching a map. GetSprite reads
 * only what spriteDic holds.
 */
#include "frame/AtlasSprite.h"

#include <filesystem>

#include "engine/Errors.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "frame/Texts.h"

namespace {
constexpr const char* kOverseas = "Images/Overseas/";
}

std::string AtlasSprite::TwinAtlasOf(const std::string& path) {
    const std::string prefix = kOverseas;
    if (path.rfind(prefix, 0) != 0) return "";
    const std::string language = Texts::Language();
    if (language == "English" || language == "Japanese" || language == "Pseudo") return "";
    const std::string twin = prefix + language + "/" + path.substr(prefix.size());
    std::error_code ec;
    // The error_code overload turns a failed lookup into false instead of throwing, so it counts
    // as no twin.
    return std::filesystem::is_regular_file(engine::Resources::FullPath(twin + ".json"), ec) ? twin : "";
}

engine::SpritePtr AtlasSprite::LoadTwinnedSprite(const std::string& path, const std::string& name) {
    if (const std::string twin = TwinAtlasOf(path); !twin.empty()) {
        const auto atlas = engine::Resources::LoadAtlas(twin);
        // A key "door.png" answers to "door.png" and to "door"; without a match the base atlas is
        // used.
        for (const auto& [key, sprite] : atlas->sprites)
            if (key == name || key.substr(0, key.rfind('.')) == name) return sprite;
    }
    return engine::Resources::LoadSprite(path, name);
}

AtlasSprite::AtlasSprite(const std::string& path, bool required) { LoadSprite(path, required); }

void AtlasSprite::LoadSprite(const std::string& path, bool required) {
    auto load = [&] {
        auto atlas = engine::Resources::LoadAtlas(path, required);
        for (const auto& [name, sprite] : atlas->sprites) {
            // Names are kept without their file extension.
            const size_t dot = name.rfind('.');
            const std::string key = dot == std::string::npos ? name : name.substr(0, dot);
            // "door.png" and "door.jpg" both become "door" and throw here. Earlier loads stay in
            // the map, so a name shared with one of them throws too.
            if (!spriteDic.emplace(key, sprite).second)
                throw engine::ContentError("atlas " + path + " holds two sprites named " + key);
        }
    };
    if (required) engine::World::Current()->Require(load);
    else load();
    if (const std::string twin = TwinAtlasOf(path); !twin.empty()) {
        for (const auto& [name, sprite] : engine::Resources::LoadAtlas(twin)->sprites) {
            const size_t dot = name.rfind('.');
            // Assignment replaces the base sprite where emplace would keep it, so this has to
            // follow load().
            spriteDic[dot == std::string::npos ? name : name.substr(0, dot)] = sprite;
        }
    }
}

engine::SpritePtr AtlasSprite::GetSprite(const std::string& imgName) const {
    auto it = spriteDic.find(imgName);
    if (it != spriteDic.end()) return it->second;
    engine::Log("以下のspriteが見つかりません: " + imgName);
    return nullptr;
}
