#pragma once
// Loading by resource path from the cooked content directory:
//   templates   "Prefabs/…"      -> <content>/Prefabs/….json
//   scenes      "Scenes/<name>"  -> <content>/Scenes/<name>.json
//   atlases     "Images/…"       -> <content>/Images/….json + its sheet PNG
//   audio clips "Sounds/SE/…"    -> <content>/Sounds/SE/….wav
// Everything loaded is cached for the life of the process.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct SDL_Surface;
struct SDL_Texture;
struct Mix_Chunk;

namespace engine {

// One cooked sheet; its pixels are read on first use and turned into a
// texture by the renderer that draws it.
struct SpriteSheet {
    std::string file;
    SDL_Surface* surface = nullptr;
    SDL_Texture* texture = nullptr;
    bool failed = false;
    ~SpriteSheet();
};

struct Sprite {
    std::string name;
    std::shared_ptr<SpriteSheet> sheet;
    int x = 0, y = 0, w = 0, h = 0;  // pixels in the sheet
    float pixelsPerUnit = 1;
    float pivotX = 0.5f, pivotY = 0.5f;
    // Size in canvas units at scale 1.
    float UnitWidth() const { return w / pixelsPerUnit; }
    float UnitHeight() const { return h / pixelsPerUnit; }
};
using SpritePtr = std::shared_ptr<const Sprite>;

struct SpriteAtlas {
    std::string path;
    std::map<std::string, SpritePtr> sprites;
};

struct AudioClip {
    std::string path;
    double length = 0;  // seconds
    Mix_Chunk* chunk = nullptr;  // only with a real audio device
    ~AudioClip();
};
using AudioClipPtr = std::shared_ptr<AudioClip>;

class Resources {
public:
    static void SetContentDir(const std::string& dir);
    static const std::string& ContentDir();
    static std::string FullPath(const std::string& relative);

    // nullptr (and a log line) when missing or unparseable.
    static const nlohmann::json* LoadJson(const std::string& resourcePath);
    // Atlases never fail as a whole for a missing file: the atlas is empty and
    // a log line says why. Duplicate names in one atlas are a content error.
    static std::shared_ptr<const SpriteAtlas> LoadAtlas(const std::string& path);
    // A single sprite "Images/Atlas" + name, or nullptr.
    static SpritePtr LoadSprite(const std::string& atlasPath, const std::string& name);
    // nullptr when the clip does not exist (nothing is logged: a sound without
    // a clip simply plays nothing).
    static AudioClipPtr LoadClip(const std::string& path);
    static std::string FontPath();
    static void ClearCache();
    // With a real audio device, clips also keep mixer chunks.
    static void SetLoadMixerChunks(bool enabled);
};

}  // namespace engine
