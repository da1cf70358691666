#include "engine/Resources.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/Beside.h"
#include "engine/Errors.h"
#include "engine/JsonFields.h"
#include "engine/Log.h"
#include "engine/OggInfo.h"
#include "engine/Qoi.h"

namespace engine {
namespace {
struct Cache {
    // Sheets that hold pixels, whoever holds them (so the textures can be
    // dropped before their renderer goes). First, so it is the last to go.
    std::set<SpriteSheet*> loaded;
    std::string contentDir = "content";
    std::map<std::string, std::unique_ptr<nlohmann::json>> json;
    std::map<std::string, std::string> jsonProblems;  // why a file in `json` is null
    int atlasesRequired = 0;  // while above 0, an atlas without a sound index is a content error
    std::map<std::string, std::shared_ptr<const SpriteAtlas>> atlases;
    std::map<std::string, AudioClipPtr> clips;
    std::deque<std::shared_ptr<SpriteSheet>> idle;  // oldest first
    size_t budget = Resources::kDefaultSheetBudget;
    bool decodeAhead = false;
    SDL_Renderer* fillRenderer = nullptr;  // software: decodes ahead write into its textures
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

// The whole file in one read (an iterator over the stream goes a byte at a
// time); nullopt when it cannot be read.
std::optional<std::string> ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    std::string bytes(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return std::nullopt;
    return bytes;
}

double ClipSeconds(const std::string& file) {
    const std::optional<std::string> bytes = ReadFile(file);
    return bytes ? OggVorbisSeconds(*bytes) : -1;
}

std::set<SpriteSheet*>& LoadedSet() { return C().loaded; }

void Announce(SpriteSheet& sheet) {
    if (sheet.announced) return;
    sheet.announced = true;
    Log("sheet " + sheet.name + " loaded (" + std::to_string(LoadedSet().size()) + " loaded)");
}

// A sheet's pixels as RGBA32. The cooked sheets are QOI, read by our own
// decoder (several times faster than PNG); any other picture (a test's PNG)
// goes through SDL_image, which gives the same format.
DecodedSheet DecodeSheetFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    char magic[4] = {};
    if (!in.read(magic, sizeof magic) || !qoi::IsQoi(magic, sizeof magic)) {
        in.close();
        DecodedSheet d{IMG_Load(file.c_str()), {}};
        if (!d.pixels) d.error = SDL_GetError();
        return d;
    }
    in.seekg(0, std::ios::end);
    std::string bytes(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    int w = 0, h = 0;
    std::string why;
    if (!in || !qoi::ReadSize(bytes.data(), bytes.size(), w, h, why)) return {nullptr, in ? why : "cannot read the file"};
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!pixels) return {nullptr, SDL_GetError()};
    if (!qoi::Decode(bytes.data(), bytes.size(), static_cast<uint8_t*>(pixels->pixels), pixels->pitch, why)) {
        SDL_FreeSurface(pixels);
        return {nullptr, why};
    }
    return {pixels, {}};
}

// A QOI page decoded into `out` (its texture's locked pixels), which must be
// the size the page's header gave when its atlas was read.
DecodedSheet DecodeSheetInto(const std::string& file, int width, int height, uint8_t* out, int pitch) {
    const std::string bytes = ReadFile(file).value_or(std::string());
    int w = 0, h = 0;
    std::string why;
    if (!qoi::ReadSize(bytes.data(), bytes.size(), w, h, why)) return {nullptr, bytes.empty() ? "cannot read the file" : why};
    if (w != width || h != height) return {nullptr, "the page changed size since its atlas was read"};
    if (!qoi::Decode(bytes.data(), bytes.size(), out, static_cast<size_t>(pitch), why)) return {nullptr, why};
    return {nullptr, {}};
}

// A locked streaming texture of the page's size for a decode to fill, or
// nullptr where decoding into pixels is the way (no software renderer to
// fill, not a QOI page, no texture to be had).
SDL_Texture* TextureToFill(const SpriteSheet& sheet, void*& pixels, int& pitch) {
    SDL_Renderer* r = C().fillRenderer;
    if (!r || sheet.width <= 0 || sheet.height <= 0) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, sheet.width, sheet.height);
    if (t && SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0) return t;
    if (t) SDL_DestroyTexture(t);
    return nullptr;
}

// `intoTexture`: where a software renderer can take it, the decode writes
// straight into the sheet's texture-to-be (a decode ahead, in a window).
void StartDecode(SpriteSheet& sheet, bool announce = true, bool intoTexture = false) {
    if (sheet.Loaded() || sheet.failed) return;
    void* pixels = nullptr;
    int pitch = 0;
    sheet.filling = intoTexture ? TextureToFill(sheet, pixels, pitch) : nullptr;
    if (sheet.filling) {
        sheet.decoding = beside::Run([file = sheet.file, w = sheet.width, h = sheet.height,
                                       out = static_cast<uint8_t*>(pixels), pitch] {
            return DecodeSheetInto(file, w, h, out, pitch);
        });
    } else {
        sheet.decoding = beside::Run([file = sheet.file] { return DecodeSheetFile(file); });
    }
    LoadedSet().insert(&sheet);
    if (announce) Announce(sheet);
}

// Waits for a decode into the sheet's texture and lets go of the texture.
void DropFilling(SpriteSheet& sheet) {
    if (!sheet.filling) return;
    if (sheet.decoding.valid()) sheet.decoding.get();
    SDL_UnlockTexture(sheet.filling);
    SDL_DestroyTexture(sheet.filling);
    sheet.filling = nullptr;
}

// Lets go of the sheet's pixels, whatever form they are in.
void Unload(SpriteSheet& sheet, bool log = true) {
    DropFilling(sheet);
    if (sheet.decoding.valid()) {
        if (SDL_Surface* s = sheet.decoding.get().pixels) SDL_FreeSurface(s);
    }
    if (sheet.texture) SDL_DestroyTexture(sheet.texture);
    sheet.texture = nullptr;
    if (LoadedSet().erase(&sheet) && log && sheet.announced)
        Log("sheet " + sheet.name + " released (" + std::to_string(LoadedSet().size()) + " loaded)");
    sheet.announced = false;
}

// Lets idle sheets go, oldest first, until the loaded ones and `coming`
// more bytes fit the budget.
void TrimIdle(size_t coming = 0) {
    auto& idle = C().idle;
    size_t bytes = Resources::LoadedSheetBytes() + coming;
    while (!idle.empty() && bytes > C().budget) {
        bytes -= std::min(bytes, idle.front()->bytes);
        Unload(*idle.front());
        idle.pop_front();
    }
}

// Width × height × 4 from the sheet file's header (QOI or PNG); 0 when it
// is neither. A QOI page's width and height too.
size_t SheetPixelBytes(const std::string& file, int& qoiWidth, int& qoiHeight) {
    unsigned char h[24] = {};
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(h), sizeof h);
    const size_t got = static_cast<size_t>(in.gcount());
    int w = 0, hgt = 0;
    std::string why;
    if (qoi::IsQoi(h, got)) {
        if (!qoi::ReadSize(h, got, w, hgt, why)) return 0;
        qoiWidth = w, qoiHeight = hgt;
        return size_t(w) * size_t(hgt) * 4;
    }
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (got < sizeof h || !std::equal(kPng, kPng + 8, h) || std::string(h + 12, h + 16) != "IHDR") return 0;
    auto be = [&](int at) { return (size_t(h[at]) << 24) | (size_t(h[at + 1]) << 16) | (size_t(h[at + 2]) << 8) | h[at + 3]; };
    const size_t pw = be(16), ph = be(20);
    return pw <= size_t(qoi::kMaxSide) && ph <= size_t(qoi::kMaxSide) ? pw * ph * 4 : 0;
}
}  // namespace

SpriteSheet::~SpriteSheet() { Unload(*this, false); }

AudioClip::~AudioClip() {
    if (chunk) Mix_FreeChunk(chunk);  // made by the mixer, which is open then
}

void Resources::SetContentDir(const std::string& dir) {
    C().contentDir = dir;
    ClearCache();
}
const std::string& Resources::ContentDir() { return C().contentDir; }
std::string Resources::FullPath(const std::string& relative) { return C().contentDir + "/" + relative; }
std::string Resources::FontPath() { return FullPath("Fonts/ipaexg.ttf"); }

void Resources::ClearCache() {
    C().json.clear();
    C().jsonProblems.clear();
    C().atlases.clear();
    C().clips.clear();
    for (auto& sheet : C().idle) Unload(*sheet);
    C().idle.clear();
}

void Resources::UseSheet(const std::shared_ptr<SpriteSheet>& sheet) {
    if (!sheet) return;
    if (sheet->users++ == 0) {
        auto& idle = C().idle;
        idle.erase(std::remove(idle.begin(), idle.end(), sheet), idle.end());
        if (C().decodeAhead && !sheet->Loaded() && !sheet->failed) {
            TrimIdle(sheet->bytes);  // before its memory is taken, so the two are never held at once
            StartDecode(*sheet, true, true);
        }
        if (sheet->Loaded()) Announce(*sheet);  // a prefetched sheet comes into use
        TrimIdle();  // the new sheet takes the place of idle ones
    }
}

void Resources::UnuseSheet(const std::shared_ptr<SpriteSheet>& sheet) {
    if (!sheet || sheet->users <= 0 || --sheet->users > 0) return;
    if (!sheet->keepIdle) {
        Unload(*sheet);
        return;
    }
    if (sheet->Loaded()) {
        C().idle.push_back(sheet);
        TrimIdle();
    }
}

SDL_Surface* Resources::TakePixels(SpriteSheet& sheet) {
    if (sheet.failed) return nullptr;
    DropFilling(sheet);  // the caller wants pixels: a texture being filled is of no use to it
    StartDecode(sheet);
    DecodedSheet decoded = sheet.decoding.valid() ? sheet.decoding.get() : DecodedSheet{nullptr, "not loaded"};
    SDL_Surface* pixels = decoded.pixels;
    if (!pixels) {
        Warn("cannot read sprite sheet " + sheet.file + ": " + decoded.error);
        sheet.failed = true;
        LoadedSet().erase(&sheet);
    }
    return pixels;
}

SDL_Texture* Resources::DecodeIntoTexture(SDL_Renderer* renderer, SpriteSheet& sheet) {
    if (C().decodeAhead || sheet.failed || sheet.Loaded() || !renderer) return nullptr;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return nullptr;
    const std::string bytes = ReadFile(sheet.file).value_or(std::string());
    if (!qoi::IsQoi(bytes.data(), bytes.size())) return nullptr;
    auto fail = [&](const std::string& why) -> SDL_Texture* {
        Warn("cannot read sprite sheet " + sheet.file + ": " + why);
        sheet.failed = true;
        return nullptr;
    };
    int w = 0, h = 0;
    std::string why;
    if (!qoi::ReadSize(bytes.data(), bytes.size(), w, h, why)) return fail(why);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
    void* pixels = nullptr;
    int pitch = 0;
    if (!texture || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
        if (texture) SDL_DestroyTexture(texture);
        return fail(SDL_GetError());
    }
    const bool decoded = qoi::Decode(bytes.data(), bytes.size(), static_cast<uint8_t*>(pixels), pitch, why);
    SDL_UnlockTexture(texture);
    if (!decoded) {
        SDL_DestroyTexture(texture);
        return fail(why);
    }
    sheet.texture = texture;
    LoadedSet().insert(&sheet);
    Announce(sheet);
    return texture;
}

void Resources::DecodeInto(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    const bool software = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    C().fillRenderer = software ? renderer : nullptr;
}

SDL_Texture* Resources::FilledTexture(SpriteSheet& sheet) {
    if (!sheet.filling) return nullptr;
    const DecodedSheet decoded = sheet.decoding.get();
    SDL_Texture* texture = sheet.filling;
    sheet.filling = nullptr;
    SDL_UnlockTexture(texture);
    if (!decoded.error.empty()) {
        SDL_DestroyTexture(texture);
        Warn("cannot read sprite sheet " + sheet.file + ": " + decoded.error);
        sheet.failed = true;
        LoadedSet().erase(&sheet);
        return nullptr;
    }
    sheet.texture = texture;
    return texture;
}

void Resources::TrackTexture(SpriteSheet& sheet, bool made) {
    if (made) LoadedSet().insert(&sheet);
    else if (!sheet.decoding.valid()) LoadedSet().erase(&sheet);
}

void Resources::DropTextures() {
    C().fillRenderer = nullptr;  // the renderer is going: a later decode makes pixels
    for (SpriteSheet* sheet : LoadedSet()) {
        DropFilling(*sheet);
        if (sheet->texture) SDL_DestroyTexture(sheet->texture);
        sheet->texture = nullptr;
    }
    for (auto it = LoadedSet().begin(); it != LoadedSet().end();)
        it = (*it)->decoding.valid() ? std::next(it) : LoadedSet().erase(it);
}

void Resources::Prefetch(const std::string& atlasPath) {
    std::shared_ptr<const SpriteAtlas> atlas;
    try {
        atlas = LoadAtlas(atlasPath);
    } catch (const ContentError& e) {
        Log(std::string("cannot prefetch: ") + e.what());
        return;
    }
    std::set<SpriteSheet*> seen;
    for (const auto& [name, sprite] : atlas->sprites) {
        const auto& sheet = sprite->sheet;
        if (!sheet || !seen.insert(sheet.get()).second || sheet->users > 0 || sheet->Loaded()) continue;
        StartDecode(*sheet, false);  // said when something shows it
        if (sheet->Loaded()) C().idle.push_back(sheet);
    }
    TrimIdle();
}

size_t Resources::LoadedSheets() { return LoadedSet().size(); }

void Resources::SetDecodeAhead(bool enabled) { C().decodeAhead = enabled; }

void Resources::SetSheetBudget(size_t bytes) {
    C().budget = bytes;
    TrimIdle();
}

size_t Resources::LoadedSheetBytes() {
    size_t bytes = 0;
    for (const SpriteSheet* sheet : LoadedSet()) bytes += sheet->bytes;
    return bytes;
}

const nlohmann::json* Resources::LoadJson(const std::string& path) {
    auto& cache = C().json;
    if (auto it = cache.find(path); it != cache.end()) return it->second.get();
    if (!InsideContent(path)) {
        Log("refusing resource path outside the content: " + path);
        return nullptr;
    }
    auto fail = [&](const std::string& why) -> const nlohmann::json* {
        Log("resource " + path + ".json " + why);
        C().jsonProblems[path] = why;
        cache[path] = nullptr;
        return nullptr;
    };
    std::ifstream in(FullPath(path + ".json"));
    if (!in) {
        Log("missing resource " + path);
        C().jsonProblems[path] = "is missing";
        cache[path] = nullptr;
        return nullptr;
    }
    std::unique_ptr<nlohmann::json> j;
    try {
        j = std::make_unique<nlohmann::json>(nlohmann::json::parse(in));
    } catch (const nlohmann::json::exception& e) {
        // "parse error at line 3, column 7: ..." names the place.
        std::string why = e.what();
        if (const size_t at = why.find("parse error"); at != std::string::npos) why = why.substr(at);
        return fail("is not valid JSON: " + why);
    }
    return (cache[path] = std::move(j)).get();
}

std::string Resources::JsonProblem(const std::string& path) {
    if (!LoadJson(path)) {
        const auto it = C().jsonProblems.find(path);
        return path + ".json " + (it == C().jsonProblems.end() ? "cannot be read" : it->second);
    }
    return "";
}

Resources::AtlasesRequired::AtlasesRequired() { ++C().atlasesRequired; }
Resources::AtlasesRequired::~AtlasesRequired() { --C().atlasesRequired; }

std::shared_ptr<const SpriteAtlas> Resources::LoadAtlas(const std::string& path, bool required) {
    if ((required || C().atlasesRequired > 0) && !LoadJson(path))
        throw ContentError("atlas " + path + ": its index " + JsonProblem(path));
    auto& cache = C().atlases;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->path = path;
    cache[path] = atlas;
    const nlohmann::json* index = LoadJson(path);
    if (!index) return atlas;
    const auto dir = std::filesystem::path(FullPath(path)).parent_path();
    if (!index->is_object()) {
        cache.erase(path);
        throw ContentError("atlas " + path + ": the index must be an object");
    }
    // An atlas has one or more pages; older indexes name a single "sheet".
    std::vector<std::shared_ptr<SpriteSheet>> pages;
    nlohmann::json files = index->value("pages", nlohmann::json::array());
    if (!files.is_array()) files = nlohmann::json::array();
    if (files.empty() && index->contains("sheet")) files.push_back((*index)["sheet"]);
    for (const auto& f : files) {
        auto page = std::make_shared<SpriteSheet>();
        const std::string file = f.is_string() ? f.get<std::string>() : std::string();
        page->name = (std::filesystem::path(path).parent_path() / file).generic_string();
        page->file = (dir / file).string();
        page->bytes = SheetPixelBytes(page->file, page->width, page->height);
        pages.push_back(page);
    }
    const auto sprites = index->find("sprites");
    for (const auto& s : sprites == index->end() ? nlohmann::json::array() : *sprites) {
        auto sprite = std::make_shared<Sprite>();
        try {
            // A broken index is a content error naming the field, never an
            // out-of-range read or a number that does not fit its field.
            if (!s.is_object()) throw ContentError("a sprite entry must be an object");
            sprite->name = fields::String(s, "name", "");
            const int page = fields::Int(s, "page", 0, 0, 1 << 16);
            if (page >= static_cast<int>(pages.size())) throw ContentError("it is on a page the atlas does not have");
            sprite->sheet = pages[page];
            constexpr int kSide = 1 << 16;  // far beyond any sheet
            sprite->x = fields::Int(s, "x", 0, 0, kSide), sprite->y = fields::Int(s, "y", 0, 0, kSide);
            sprite->w = fields::Int(s, "w", 0, 0, kSide), sprite->h = fields::Int(s, "h", 0, 0, kSide);
            sprite->pixelsPerUnit = fields::Float(s, "ppu", 1.0f);
            if (const auto pivot = s.find("pivot"); pivot != s.end()) {
                const auto p = fields::Floats<2>(*pivot, "pivot");
                sprite->pivotX = p[0], sprite->pivotY = p[1];
            }
            if (const auto solid = s.find("solid"); solid != s.end()) sprite->solid = solid->is_boolean() && solid->get<bool>();
            sprite->opaque = sprite->solid || fields::Bool(s, "opaque", false);
            if (const auto hole = s.find("hole"); hole != s.end()) {
                if (!hole->is_array() || hole->size() != 4) throw ContentError("'hole' must be [x, y, w, h]");
                sprite->holeX = fields::AsInt((*hole)[0], "hole", 0, sprite->w);
                sprite->holeY = fields::AsInt((*hole)[1], "hole", 0, sprite->h);
                sprite->holeW = fields::AsInt((*hole)[2], "hole", 0, sprite->w - sprite->holeX);
                sprite->holeH = fields::AsInt((*hole)[3], "hole", 0, sprite->h - sprite->holeY);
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
    Warn("missing sprite " + name + " in " + atlasPath);
    return nullptr;
}

AudioClipPtr Resources::LoadClip(const std::string& path) {
    auto& cache = C().clips;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    if (!InsideContent(path)) return nullptr;
    const std::string file = FullPath(path + ".ogg");
    AudioClipPtr clip;
    const double length = ClipSeconds(file);
    if (length >= 0) {
        clip = std::make_shared<AudioClip>();
        clip->path = path;
        clip->file = file;
        clip->length = length;
    } else {
        Warn("missing sound " + path + ".ogg; the game goes on without it");
    }
    cache[path] = clip;
    return clip;
}

}  // namespace engine
