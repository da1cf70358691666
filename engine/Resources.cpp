#include "engine/Resources.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <fstream>

#include "engine/Errors.h"
#include "engine/JsonFields.h"
#include "engine/Log.h"

namespace engine {
namespace {
struct Cache {
    std::string contentDir = "content";
    bool mixerChunks = false;
    std::map<std::string, std::unique_ptr<nlohmann::json>> json;
    std::map<std::string, std::shared_ptr<const SpriteAtlas>> atlases;
    std::map<std::string, AudioClipPtr> clips;
};
Cache& C() {
    static Cache cache;
    return cache;
}

// Resource paths name files inside the content directory and nowhere else
// (a script may pass a scene name, for example).
bool InsideContent(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    size_t start = 0;
    for (;;) {
        const size_t slash = path.find('/', start);
        if (path.compare(start, slash == std::string::npos ? std::string::npos : slash - start, "..") == 0) return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

double WavLength(const std::string& file) {
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &buffer, &bytes)) return -1;
    SDL_FreeWAV(buffer);
    const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    return frameBytes > 0 && spec.freq > 0 ? static_cast<double>(bytes) / frameBytes / spec.freq : 0;
}
}  // namespace

SpriteSheet::~SpriteSheet() {
    if (texture) SDL_DestroyTexture(texture);
    if (surface) SDL_FreeSurface(surface);
}

AudioClip::~AudioClip() {
    if (chunk) Mix_FreeChunk(chunk);
}

void Resources::SetContentDir(const std::string& dir) {
    C().contentDir = dir;
    ClearCache();
}
const std::string& Resources::ContentDir() { return C().contentDir; }
std::string Resources::FullPath(const std::string& relative) { return C().contentDir + "/" + relative; }
std::string Resources::FontPath() { return FullPath("Fonts/ipaexg.ttf"); }
void Resources::SetLoadMixerChunks(bool enabled) { C().mixerChunks = enabled; }

void Resources::ClearCache() {
    C().json.clear();
    C().atlases.clear();
    C().clips.clear();
}

const nlohmann::json* Resources::LoadJson(const std::string& path) {
    auto& cache = C().json;
    if (auto it = cache.find(path); it != cache.end()) return it->second.get();
    if (!InsideContent(path)) {
        Log("refusing resource path outside the content: " + path);
        return nullptr;
    }
    std::ifstream in(FullPath(path + ".json"));
    if (!in) {
        Log("missing resource " + path);
        cache[path] = nullptr;
        return nullptr;
    }
    auto j = std::make_unique<nlohmann::json>(nlohmann::json::parse(in, nullptr, false));
    if (j->is_discarded()) {
        Log("resource " + path + " is not valid JSON");
        cache[path] = nullptr;
        return nullptr;
    }
    return (cache[path] = std::move(j)).get();
}

std::shared_ptr<const SpriteAtlas> Resources::LoadAtlas(const std::string& path) {
    auto& cache = C().atlases;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->path = path;
    cache[path] = atlas;
    const nlohmann::json* index = LoadJson(path);
    if (!index) return atlas;
    const auto dir = std::filesystem::path(FullPath(path)).parent_path();
    auto sheet = std::make_shared<SpriteSheet>();
    if (!index->is_object()) {
        cache.erase(path);
        throw ContentError("atlas " + path + ": the index must be an object");
    }
    sheet->file = (dir / (index->contains("sheet") && (*index)["sheet"].is_string() ? (*index)["sheet"].get<std::string>()
                                                                                     : std::string()))
                      .string();
    const auto sprites = index->find("sprites");
    for (const auto& s : sprites == index->end() ? nlohmann::json::array() : *sprites) {
        auto sprite = std::make_shared<Sprite>();
        try {
            // A broken index is a content error naming the field, never an
            // out-of-range read or a number that does not fit its field.
            if (!s.is_object()) throw ContentError("a sprite entry must be an object");
            sprite->name = fields::String(s, "name", "");
            sprite->sheet = sheet;
            constexpr int kSide = 1 << 16;  // far beyond any sheet
            sprite->x = fields::Int(s, "x", 0, 0, kSide), sprite->y = fields::Int(s, "y", 0, 0, kSide);
            sprite->w = fields::Int(s, "w", 0, 0, kSide), sprite->h = fields::Int(s, "h", 0, 0, kSide);
            sprite->pixelsPerUnit = fields::Float(s, "ppu", 1.0f);
            if (const auto pivot = s.find("pivot"); pivot != s.end()) {
                const auto p = fields::Floats<2>(*pivot, "pivot");
                sprite->pivotX = p[0], sprite->pivotY = p[1];
            }
        } catch (const ContentError& e) {
            cache.erase(path);
            throw ContentError("atlas " + path + ": sprite '" + sprite->name + "': " + e.what());
        }
        if (sprite->pixelsPerUnit <= 0) sprite->pixelsPerUnit = 1;
        if (!atlas->sprites.emplace(sprite->name, sprite).second) {
            cache.erase(path);  // a broken atlas fails on every load, not only the first
            throw ContentError("atlas " + path + " holds two sprites named " + sprite->name);
        }
    }
    return atlas;
}

SpritePtr Resources::LoadSprite(const std::string& atlasPath, const std::string& name) {
    auto atlas = LoadAtlas(atlasPath);
    auto it = atlas->sprites.find(name);
    if (it != atlas->sprites.end()) return it->second;
    Log("missing sprite " + name + " in " + atlasPath);
    return nullptr;
}

AudioClipPtr Resources::LoadClip(const std::string& path) {
    auto& cache = C().clips;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    if (!InsideContent(path)) return nullptr;
    const std::string file = FullPath(path + ".wav");
    AudioClipPtr clip;
    const double length = WavLength(file);
    if (length >= 0) {
        clip = std::make_shared<AudioClip>();
        clip->path = path;
        clip->length = length;
        if (C().mixerChunks) clip->chunk = Mix_LoadWAV(file.c_str());
    }
    cache[path] = clip;
    return clip;
}

}  // namespace engine
