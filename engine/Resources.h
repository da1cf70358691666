#pragma once
// Loading by resource path from the cooked content directory:
//   templates   "Prefabs/…"      -> <content>/Prefabs/….json
//   scenes      "Scenes/<name>"  -> <content>/Scenes/<name>.json
//   atlases     "Images/…"       -> <content>/Images/….json + its sheet PNGs
//   audio clips "Sounds/SE/…"    -> <content>/Sounds/SE/….ogg
// Indexes, layouts and clips are cached for the life of the process. Sheet
// pixels are not: a sheet is decoded when the first node that shows one of
// its sprites is made (on a worker thread, so it overlaps the fade that hides
// the new view), becomes a texture at its first draw, and is let go once no
// node shows it any more and it has dropped out of a small cache of idle
// sheets.
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;
struct Mix_Chunk;

namespace engine {

// A sheet's pixels as a worker decoded them, or why it could not.
struct DecodedSheet {
    SDL_Surface* pixels = nullptr;
    std::string error;
};

// One cooked sheet (a page of an atlas). Only Resources and the renderer
// touch its pixels.
struct SpriteSheet {
    std::string name;  // the page's file under the content directory, for log lines
    std::string file;
    SDL_Texture* texture = nullptr;
    bool failed = false;
    int users = 0;                              // live graphics showing one of its sprites
    size_t bytes = 0;                           // its decoded pixels (4 a texel), from the file's header
    int width = 0, height = 0;                  // from a QOI file's header (0 for any other picture)
    bool announced = false;                     // its loading is in the log (a prefetch is quiet until used)
    // Kept in the idle cache once nothing shows it. A picture of its own (a
    // photo) is made anew each time it is loaded, so nothing would come back
    // for it: it is let go at once.
    bool keepIdle = true;
    std::future<DecodedSheet> decoding;         // pixels on their way, when valid
    SDL_Texture* filling = nullptr;             // a locked texture the decode writes into, until it is done
    SpriteSheet() = default;
    SpriteSheet(const SpriteSheet&) = delete;
    SpriteSheet& operator=(const SpriteSheet&) = delete;
    ~SpriteSheet();
    // True while it holds pixels in any form (decoding, decoded or a texture).
    bool Loaded() const { return texture || filling || decoding.valid(); }
};

struct Sprite {
    std::string name;
    std::shared_ptr<SpriteSheet> sheet;
    int x = 0, y = 0, w = 0, h = 0;  // pixels in the sheet
    float pixelsPerUnit = 1;
    float pivotX = 0.5f, pivotY = 0.5f;
    bool solid = false;  // every pixel opaque white: the renderer fills it with the colour
    bool opaque = false;  // every pixel opaque: hides what lies under it, needs no blending
    // A rectangle of fully transparent pixels (x, y from the sprite's top
    // left), which the renderer need not draw; w and h 0 when there is none.
    int holeX = 0, holeY = 0, holeW = 0, holeH = 0;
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
    std::string file;
    double length = 0;  // seconds
    // Decoded by a real audio device before its first play.
    Mix_Chunk* chunk = nullptr;
    bool undecodable = false;
    std::string error;  // why it could not be decoded, until that is logged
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
    // Why LoadJson gives nothing for the path, as a line naming the file and
    // the place ("Scenes/X.json is not valid JSON: parse error at line 3,
    // column 7: ..."); empty when it loads.
    static std::string JsonProblem(const std::string& resourcePath);
    // An atlas that is not required never fails as a whole for a missing or
    // unreadable index: it is empty and a log line says why. A required one
    // (or any, while an AtlasesRequired lives) throws a ContentError then.
    // A broken entry or duplicate names in one atlas are a content error.
    static std::shared_ptr<const SpriteAtlas> LoadAtlas(const std::string& path, bool required = false);
    // While one lives, every atlas loaded is required (a screen's own
    // pictures as its layout is built).
    struct AtlasesRequired {
        AtlasesRequired();
        ~AtlasesRequired();
        AtlasesRequired(const AtlasesRequired&) = delete;
        AtlasesRequired& operator=(const AtlasesRequired&) = delete;
    };
    // A single sprite "Images/Atlas" + name, or nullptr.
    static SpritePtr LoadSprite(const std::string& atlasPath, const std::string& name);
    // nullptr when the clip does not exist (nothing is logged: a sound without
    // a clip simply plays nothing).
    static AudioClipPtr LoadClip(const std::string& path);
    static std::string FontPath();
    static void ClearCache();

    // A graphic starts or stops showing a sprite of `sheet` (nullptr is
    // ignored). The first user starts decoding it; when the last one goes it
    // joins the idle cache, and the oldest idle sheet beyond its limit is let go.
    static void UseSheet(const std::shared_ptr<SpriteSheet>& sheet);
    static void UnuseSheet(const std::shared_ptr<SpriteSheet>& sheet);
    // The sheet's decoded pixels, waiting for a decode under way (or starting
    // one); the caller owns them. nullptr (and a log line) when unreadable.
    static SDL_Surface* TakePixels(SpriteSheet& sheet);
    // Headless, where a page is decoded only when it is drawn: a QOI page
    // decoded straight into a streaming texture of the software renderer
    // (whose texture memory is the pixels themselves), so no second copy is
    // made, copied and freed. The sheet then holds the texture. nullptr when
    // that does not apply (decoding ahead, another renderer, a decode under
    // way, not QOI) or the page is unreadable (then `failed`, and logged).
    static SDL_Texture* DecodeIntoTexture(SDL_Renderer* renderer, SpriteSheet& sheet);
    // In a software window: a sheet decoded ahead is decoded straight into a
    // texture of this renderer (a software renderer's texture memory is the
    // pixels themselves), made when the decode starts, so a page is never in
    // memory twice, as decoded pixels and as their copy. nullptr (or a
    // renderer that is not software) decodes into pixels that the first draw
    // turns into a texture.
    static void DecodeInto(SDL_Renderer* renderer);
    // The texture a decode ahead has filled, once it is done (waiting for it
    // when it is not); nullptr when the sheet has none under way, or it could
    // not be read (then `failed`, and logged).
    static SDL_Texture* FilledTexture(SpriteSheet& sheet);
    // The renderer made or dropped the sheet's texture.
    static void TrackTexture(SpriteSheet& sheet, bool made);
    // Destroys every sheet texture (the renderer that made them is going).
    static void DropTextures();
    // Starts decoding every page of the atlas before anything shows it (the
    // first screen's, while the window opens). The pages wait in the idle
    // cache, so pages nothing comes to show are let go like any idle page.
    static void Prefetch(const std::string& atlasPath);
    // Sheets holding pixels now, in use or idle.
    static size_t LoadedSheets();
    // Bytes of decoded pixels (4 a texel) the loaded sheets may take, shown
    // and idle together. Idle sheets stay while they fit (so a view left and
    // entered again at once does not decode its pages twice) and go oldest
    // first when they do not; a shown sheet is never let go, so what one
    // view shows may exceed it.
    static void SetSheetBudget(size_t bytes);
    // Whether a sheet's first user starts its decode (only worth it when
    // something will draw it: the renderer turns this on while it exists).
    static void SetDecodeAhead(bool enabled);
    // What a room with a detail view open shows (the play screen's page,
    // the room's and the view's), with a little over for the idle pages of
    // the view or room left last.
    static constexpr size_t kDefaultSheetBudget = 16u << 20;
    // Bytes of decoded pixels in the sheets held now, in use or idle.
    static size_t LoadedSheetBytes();
};

}  // namespace engine
