#include "engine/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Fonts.h"
#include "engine/Log.h"
#include "engine/PngWriter.h"
#include "engine/SoftBlend.h"
#include "engine/SoftCopy.h"
#include "engine/Snapshot.h"
#include "engine/View.h"
#include "engine/World.h"
#include "engine/components/Graphic.h"
#include "engine/components/Text.h"

namespace engine {
namespace {
constexpr size_t kTextCacheLimit = 512;

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// The decoded pixels live only until their texture exists.
SDL_Texture* SheetTexture(SDL_Renderer* r, SpriteSheet& sheet) {
    if (sheet.texture || sheet.failed) return sheet.texture;
    if (SDL_Texture* filled = Resources::FilledTexture(sheet)) {
        SDL_SetTextureBlendMode(filled, SDL_BLENDMODE_BLEND);
        return filled;
    }
    if (sheet.failed) return nullptr;
    if (SDL_Texture* decoded = Resources::DecodeIntoTexture(r, sheet)) {
        SDL_SetTextureBlendMode(decoded, SDL_BLENDMODE_BLEND);
        return decoded;
    }
    if (sheet.failed) return nullptr;
    SDL_Surface* pixels = Resources::TakePixels(sheet);
    if (!pixels) return nullptr;
    sheet.texture = SDL_CreateTextureFromSurface(r, pixels);
    SDL_FreeSurface(pixels);
    if (sheet.texture) SDL_SetTextureBlendMode(sheet.texture, SDL_BLENDMODE_BLEND);
    else sheet.failed = true;
    Resources::TrackTexture(sheet, sheet.texture != nullptr);
    return sheet.texture;
}

bool Unrotated(float degrees) { return std::fabs(std::remainder(degrees, 360.0f)) < 1e-3f; }

// Where a quad of `dst` lies on the output, or nothing: SDL's software
// renderer makes a temporary surface of the whole destination of a copy, so
// a backdrop or blocker far larger than the screen must not reach it whole.
// The source is cut at whole texels, so every texel that stays on screen
// keeps its place and scale.
bool ClipToOutput(SDL_FRect& dst, SDL_Rect& src, int flip, float outW, float outH) {
    const float x0 = std::max(dst.x, 0.0f), y0 = std::max(dst.y, 0.0f);
    const float x1 = std::min(dst.x + dst.w, outW), y1 = std::min(dst.y + dst.h, outH);
    if (x1 <= x0 || y1 <= y0) return false;
    if (x0 == dst.x && y0 == dst.y && x1 == dst.x + dst.w && y1 == dst.y + dst.h) return true;
    const float kx = src.w / dst.w, ky = src.h / dst.h;  // texels per pixel
    // Offsets from the quad's left and top in texels, mirrored when flipped.
    float a0 = (x0 - dst.x) * kx, a1 = (x1 - dst.x) * kx;
    float b0 = (y0 - dst.y) * ky, b1 = (y1 - dst.y) * ky;
    if (flip & SDL_FLIP_HORIZONTAL) std::tie(a0, a1) = std::pair(src.w - a1, src.w - a0);
    if (flip & SDL_FLIP_VERTICAL) std::tie(b0, b1) = std::pair(src.h - b1, src.h - b0);
    const int ta0 = std::max(0, static_cast<int>(std::floor(a0))), ta1 = std::min(src.w, static_cast<int>(std::ceil(a1)));
    const int tb0 = std::max(0, static_cast<int>(std::floor(b0))), tb1 = std::min(src.h, static_cast<int>(std::ceil(b1)));
    if (ta1 <= ta0 || tb1 <= tb0) return false;
    // Back to pixels, undoing the mirror.
    const float px0 = (flip & SDL_FLIP_HORIZONTAL) ? src.w - ta1 : ta0;
    const float py0 = (flip & SDL_FLIP_VERTICAL) ? src.h - tb1 : tb0;
    const SDL_FRect cut{dst.x + px0 / kx, dst.y + py0 / ky, (ta1 - ta0) / kx, (tb1 - tb0) / ky};
    src = {src.x + ta0, src.y + tb0, ta1 - ta0, tb1 - tb0};
    dst = cut;
    return true;
}
}  // namespace

namespace {
struct Hash {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <typename T>
    void Add(const T& v) {
        Bytes(&v, sizeof v);
    }
    void Add(const std::string& s) {
        Add(s.size());
        Bytes(s.data(), s.size());
    }
};
}  // namespace

void Renderer::SetWindowHints() {
    // SDL's software renderer presents its picture through the window's
    // surface, which SDL by default shows as a texture of an OpenGL context:
    // on a machine without a GPU that loads Mesa's software GL and redraws
    // the window with it on a dozen threads, every frame. The platform's own
    // blit (XShm on X11) shows the same pixels for a fraction of the cost. An
    // environment setting still wins.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
}

bool Renderer::Create(SDL_Window* window, int width, int height) {
    window_ = window;
    if (window) {
        // Asked for software, SDL's renderer is not made at all: on a machine
        // without a GPU it would load the OpenGL driver for nothing.
        if (!windowSoftware_) {
            int index = -1;
            for (int i = 0; i < SDL_GetNumRenderDrivers() && !windowDriver_.empty(); ++i) {
                SDL_RendererInfo driver{};
                if (SDL_GetRenderDriverInfo(i, &driver) == 0 && windowDriver_ == driver.name) index = i;
            }
            renderer_ = SDL_CreateRenderer(window, index, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            if (!renderer_ && index >= 0)
                renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        }
        SDL_RendererInfo info{};
        if (!renderer_ || (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))) {
            if (!windowSoftware_ && !renderer_) Log(std::string("no accelerated renderer: ") + SDL_GetError());
            // In software the frame is drawn into a surface of our own, which
            // the present scales to the window's surface (see Present).
            if (renderer_) SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
            softWindow_ = true;
            // The surface is made at the frame's size, which the view gives
            // (each one made is megabytes to clear).
            int w = 0, h = 0;
            WindowPixels(w, h);
            Resize(w, h);
        }
    } else {
        if (!MakeSoftTarget(width, height)) return false;
    }
    if (!renderer_) {
        Log(std::string("cannot create a renderer: ") + SDL_GetError());
        return false;
    }
    if (!white_) MakeWhite();
    int w = width, h = height;
    if (softWindow_) WindowPixels(w, h);
    else if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) w = width, h = height;
    Resize(w, h);
    Resources::SetDecodeAhead(true);
    Resources::DecodeInto(renderer_);
    return true;
}

std::string Renderer::name() const {
    SDL_RendererInfo info{};
    if (softWindow_ || !window_ || !renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "software";
    return info.name;
}

void Renderer::MakeWhite() {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_Surface* px = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(px, nullptr, 0xFFFFFFFF);
    white_ = SDL_CreateTextureFromSurface(renderer_, px);
    SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(px);
}

void Renderer::WindowPixels(int& w, int& h) const {
    w = h = 0;
    SDL_Surface* s = window_ ? SDL_GetWindowSurface(window_) : nullptr;
    if (s) w = s->w, h = s->h;
    else if (window_) SDL_GetWindowSize(window_, &w, &h);
}

bool Renderer::MakeSoftTarget(int width, int height) {
    if (target_ && target_->w == width && target_->h == height) return true;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        Log(std::string("cannot make a surface to draw into: ") + SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return false;
    }
    if (renderer_) {
        // A software renderer draws into one surface for its life: a new
        // size is a new renderer, and its textures are made again as drawn.
        Resources::DropTextures();
        for (auto& [k, t] : textCache_) SDL_DestroyTexture(t.texture);
        textCache_.clear();
        textOrder_.clear();
        if (white_) SDL_DestroyTexture(white_);
        white_ = nullptr;
        SDL_DestroyRenderer(renderer_);
    }
    if (target_) SDL_FreeSurface(target_);
    target_ = surface;
    renderer_ = renderer;
    Resources::DecodeInto(renderer_);
    MakeWhite();
    haveFrame_ = false;
    return true;
}

Renderer::~Renderer() {
    Resources::SetDecodeAhead(false);
    Resources::DropTextures();
    for (auto& [k, t] : textCache_) SDL_DestroyTexture(t.texture);
    if (white_) SDL_DestroyTexture(white_);
    if (frame_) SDL_DestroyTexture(frame_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
    if (scaled_) SDL_FreeSurface(scaled_);
}

void Renderer::FollowOutput() {
    int w = 0, h = 0;
    if (softWindow_) WindowPixels(w, h);
    else SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w > 0 && h > 0) Resize(w, h);
}

void Renderer::Resize(int width, int height) {
    outputW_ = std::max(1, width), outputH_ = std::max(1, height);
    fittedScale_ = 0;
    View::Get().SetScreenSize(outputW_, outputH_);
    FitFrame();
}

void Renderer::FitFrame() {
    View& view = View::Get();
    // The view's scale at the output follows the canvas scaler's match, which
    // a scene may change: fit again only when it did.
    const float s = view.ScaleAt(outputW_, outputH_);
    if (s == fittedScale_) return;
    fittedScale_ = s;
    int w = outputW_, h = outputH_;
    if (std::isfinite(s) && s > 0 && std::fabs(s - 1) > 1e-4f) {
        w = std::max(1, static_cast<int>(std::lround(outputW_ / s)));
        h = std::max(1, static_cast<int>(std::lround(outputH_ / s)));
    }
    if (softWindow_) {
        // Our surface is the frame; the present scales it to the window.
        if (MakeSoftTarget(w, h)) frameW_ = target_->w, frameH_ = target_->h;
        view.SetScreenSize(frameW_, frameH_);
        haveFrame_ = false;
        return;
    }
    haveFrame_ = false;
    if (!target_) {
        // A GPU scales every sprite for nothing, and texts keep the output's
        // own pixel size: a frame of its own would only add a pass.
        frameW_ = outputW_, frameH_ = outputH_;
        view.SetScreenSize(frameW_, frameH_);
        return;
    }
    if (frame_ && (w != frameW_ || h != frameH_ || (w == outputW_ && h == outputH_))) {
        SDL_DestroyTexture(frame_);
        frame_ = nullptr;
    }
    haveFrame_ = false;
    frameW_ = w, frameH_ = h;
    if ((w != outputW_ || h != outputH_) && !frame_ && !noFrameTarget_) {
        frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (frame_) {
            SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);  // it is the whole picture
            SDL_SetTextureScaleMode(frame_, SDL_ScaleModeLinear);
        } else {
            // Sprites are then scaled one by one, as the view says.
            Log(std::string("cannot draw the frame into a texture, drawing it scaled: ") + SDL_GetError());
            noFrameTarget_ = true;
        }
    }
    if (!frame_) frameW_ = outputW_, frameH_ = outputH_;
    view.SetScreenSize(frameW_, frameH_);
}

Vec2 Renderer::ToFrame(Vec2 outputPx) const {
    if (outputW_ <= 0 || outputH_ <= 0) return outputPx;
    return {outputPx.x * frameW_ / outputW_, outputPx.y * frameH_ / outputH_};
}

void Renderer::Draw(const World& world) { DrawFrame(world, false); }

void Renderer::DrawFrame(const World& world, bool partial) {
    haveFrame_ = false;  // DrawIfChanged sets it for the frames it draws
    FitFrame();
    if (frame_ && SDL_SetRenderTarget(renderer_, frame_) != 0) {
        Log(std::string("cannot draw into the frame texture, drawing it scaled: ") + SDL_GetError());
        SDL_DestroyTexture(frame_);
        frame_ = nullptr;
        noFrameTarget_ = true;
        frameW_ = outputW_, frameH_ = outputH_;
        View::Get().SetScreenSize(frameW_, frameH_);
    }
    outW_ = static_cast<float>(frameW_), outH_ = static_cast<float>(frameH_);
    DrawNodes(world, partial && !frame_);
    if (frame_) {
        // The frame fills the output, whose shape it has.
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    }
}

void Renderer::DrawNodes(const World& world, bool partial) {
    const std::vector<Node*> order = world.DrawOrder();
    // Nothing under an opaque plain quad that covers the whole output shows
    // (the fade layer while black): drawing starts at the last such quad, and
    // the sheets of a view being built under it need not be ready yet.
    size_t first = 0;
    bool covered = false;
    for (size_t i = order.size(); i-- > 0;) {
        if (CoversOutput(*order[i])) {
            first = i;
            covered = true;
            break;
        }
    }
    std::vector<draw::Item>& items = items_;
    items.clear();
    for (size_t i = first; i < order.size(); ++i) {
        Node* n = order[i];
        if (auto* g = n->GetComponent<Graphic>()) PlanGraphic(*n, *g, items);
        if (auto* t = n->GetComponent<Text>()) PlanText(*n, *t, items);
    }
    const draw::Raster raster = target_ ? draw::Raster::Software : draw::Raster::Gpu;
    const draw::PixelRect whole{0, 0, static_cast<int>(outW_), static_cast<int>(outH_)};
    std::vector<Shown> shown = Showing(items, raster);
    draw::PixelRect changed = whole;
    if (partial) {
        changed = Changed(shown, items, raster);
        if (changed.Area() * 2 > whole.Area()) partial = false;  // as well drawn whole
    }
    shown_ = std::move(shown);
    if (partial && changed.Empty()) {
        quadsDrawn_ = 0;
        return;  // what changed draws nothing
    }
    size_t start = 0;
    SDL_Color clear{0, 0, 0, 255};
    if (covered && !target_ && !items.empty() && items[0].kind == draw::Item::Kind::Fill && items[0].opaque) {
        // A GPU clears to the colour of an opaque fill under everything for
        // far less than it fills.
        clear = items[0].color;
        start = 1;
    }
    const SDL_Rect clip{changed.x0, changed.y0, changed.x1 - changed.x0, changed.y1 - changed.y0};
    if (partial) {
        // Only what changed is drawn again, over the rest of the last frame.
        SDL_RenderSetClipRect(renderer_, &clip);
        if (!covered) {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderFillRect(renderer_, &clip);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        }
    } else if (!covered || !target_) {
        // That quad sets every pixel: in software, clearing first would only
        // be undone (a GPU is told by the clear that the old frame is done).
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderClear(renderer_);
    }
    if (skipHidden_) {
        if (start > 0) items.erase(items.begin(), items.begin() + static_cast<long>(start));
        items = draw::DropHidden(items, raster);
        start = 0;
    }
    size_t drawn = 0;
    for (size_t i = start; i < items.size(); ++i) {
        if (partial && draw::Intersect(draw::Bounds(items[i], raster), changed).Empty()) continue;
        DrawItem(items[i], partial ? &changed : nullptr);
        ++drawn;
    }
    quadsDrawn_ = drawn;
    if (partial) SDL_RenderSetClipRect(renderer_, nullptr);
    if (target_) {
        const draw::PixelRect& add = partial ? changed : whole;
        pending_ = pending_.Empty() ? add
                                    : draw::PixelRect{std::min(pending_.x0, add.x0), std::min(pending_.y0, add.y0),
                                                      std::max(pending_.x1, add.x1), std::max(pending_.y1, add.y1)};
    }
}

std::vector<Renderer::Shown> Renderer::Showing(const std::vector<draw::Item>& items, draw::Raster raster) const {
    std::vector<Shown> shown;
    for (const draw::Item& item : items) {
        if (shown.empty() || shown.back().node != item.node) shown.push_back({item.node, 1469598103934665603ull, {}});
        Shown& s = shown.back();
        // Everything that decides the item's pixels.
        Hash h{s.hash};
        h.Add(item.kind), h.Add(item.dst.x), h.Add(item.dst.y), h.Add(item.dst.w), h.Add(item.dst.h);
        h.Add(item.src.x), h.Add(item.src.y), h.Add(item.src.w), h.Add(item.src.h);
        h.Add(item.degrees), h.Add(item.flip), h.Add(item.color.r), h.Add(item.color.g), h.Add(item.color.b);
        h.Add(item.color.a), h.Add(item.texture), h.Add(item.made);
        h.Add(item.graphic && item.graphic->sprite() ? item.graphic->sprite()->sheet.get() : nullptr);
        s.hash = h.h;
        const draw::PixelRect b = draw::Bounds(item, raster);
        s.box = s.box.Empty() ? b
                              : draw::PixelRect{std::min(s.box.x0, b.x0), std::min(s.box.y0, b.y0),
                                                std::max(s.box.x1, b.x1), std::max(s.box.y1, b.y1)};
    }
    return shown;
}

draw::PixelRect Renderer::Changed(const std::vector<Shown>& now, const std::vector<draw::Item>& items,
                                  draw::Raster raster) const {
    draw::PixelRect r;
    auto add = [&r](const draw::PixelRect& b) {
        if (b.Empty()) return;
        r = r.Empty() ? b
                      : draw::PixelRect{std::min(r.x0, b.x0), std::min(r.y0, b.y0), std::max(r.x1, b.x1),
                                        std::max(r.y1, b.y1)};
    };
    // A node is unchanged when it draws the same as before and in the same
    // order among the unchanged; anything else changes its old and new place.
    std::unordered_map<const Node*, size_t> before;
    for (size_t i = 0; i < shown_.size(); ++i) before.emplace(shown_[i].node, i);
    std::vector<bool> kept(shown_.size(), false);
    size_t last = 0;
    bool any = false;
    for (const Shown& s : now) {
        const auto it = before.find(s.node);
        if (it != before.end() && !kept[it->second] && shown_[it->second].hash == s.hash && (!any || it->second > last)) {
            kept[it->second] = true;
            last = it->second;
            any = true;
            continue;
        }
        add(s.box);
    }
    for (size_t i = 0; i < shown_.size(); ++i)
        if (!kept[i]) add(shown_[i].box);
    if (r.Empty()) return r;
    // A quad that is scaled or turned is drawn whole or not at all: cut by
    // the clip, SDL may place its texels a pixel apart.
    for (bool grew = true; grew;) {
        grew = false;
        for (const draw::Item& item : items) {
            if (draw::ClipExact(item)) continue;
            const draw::PixelRect b = draw::Bounds(item, raster);
            if (draw::Intersect(b, r).Empty() || r.Contains(b)) continue;
            add(b);
            grew = true;
        }
    }
    return draw::Intersect(r, {0, 0, static_cast<int>(outW_), static_cast<int>(outH_)});
}


uint64_t Renderer::Signature(const World& world) const {
    Hash h;
    int w = 0, h2 = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h2);
    h.Add(w), h.Add(h2), h.Add(outputW_), h.Add(outputH_), h.Add(View::Get().Scale());
    for (Node* n : world.DrawOrder()) {
        const auto* g = n->GetComponent<Graphic>();
        const auto* t = n->GetComponent<Text>();
        if (!g && !t) continue;
        h.Add(n);
        const Affine m = n->WorldMatrix();
        h.Add(m.a), h.Add(m.b), h.Add(m.c), h.Add(m.d), h.Add(m.tx), h.Add(m.ty);
        if (g) {
            h.Add(g->sprite().get());
            h.Add(g->color.r), h.Add(g->color.g), h.Add(g->color.b), h.Add(g->color.a);
            h.Add(g->hasSize), h.Add(g->size.x), h.Add(g->size.y);
        }
        if (t) {
            h.Add(t->text);
            h.Add(t->fontSize), h.Add(t->minFontSize), h.Add(t->align), h.Add(t->lineSpacing), h.Add(t->box.x), h.Add(t->box.y), h.Add(t->wrap);
            h.Add(t->color.r), h.Add(t->color.g), h.Add(t->color.b), h.Add(t->color.a);
        }
    }
    return h.h;
}

bool Renderer::DrawIfChanged(const World& world) {
    FitFrame();
    const uint64_t signature = Signature(world);
    if (haveFrame_ && signature == lastSignature_) return false;
    // In software our surface keeps the last frame: only what changed is
    // drawn again.
    DrawFrame(world, haveFrame_ && target_ != nullptr);
    lastSignature_ = signature;
    haveFrame_ = true;
    return true;
}

bool Renderer::ScreenQuad(const Node& node, const Graphic& g, SDL_FRect& dst, float& degrees, int& flip) const {
    if (g.color.a <= 0) return false;
    const Rect local = g.LocalBounds();
    if (local.w <= 0 || local.h <= 0) return false;
    const Affine m = node.WorldMatrix();
    const View& view = View::Get();
    const float s = view.Scale();
    const float sx = m.ScaleX(), sy = m.ScaleY();
    const float w = local.w * std::fabs(sx) * s, h = local.h * std::fabs(sy) * s;
    if (w < 0.01f || h < 0.01f) return false;
    const Vec2 centre = view.ToScreen(m.Apply({local.x + local.w / 2, local.y + local.h / 2}));
    dst = {centre.x - w / 2, centre.y - h / 2, w, h};
    degrees = -m.RotationDegrees();
    flip = (sx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (sy < 0 ? SDL_FLIP_VERTICAL : 0);
    return true;
}

bool Renderer::CoversOutput(const Node& node) const {
    const auto* g = node.GetComponent<Graphic>();
    if (!g || (g->sprite() && !g->sprite()->solid) || g->color.a < 1) return false;
    SDL_FRect dst;
    float degrees = 0;
    int flip = 0;
    if (!ScreenQuad(node, *g, dst, degrees, flip) || !Unrotated(degrees)) return false;
    return dst.x <= 0 && dst.y <= 0 && dst.x + dst.w >= outW_ && dst.y + dst.h >= outH_;
}

void Renderer::Present() {
    if (!window_) return;
    if (!softWindow_) {
        SDL_RenderPresent(renderer_);
        return;
    }
    SDL_RenderFlush(renderer_);
    SDL_Surface* window = SDL_GetWindowSurface(window_);
    if (!window) return;
    // What changed since the last present, or all of it on a new surface.
    draw::PixelRect region = draw::Intersect(pending_, {0, 0, target_->w, target_->h});
    pending_ = {};
    if (window != shownSurface_ || window->w != shownW_ || window->h != shownH_) {
        region = {0, 0, target_->w, target_->h};
        shownSurface_ = window, shownW_ = window->w, shownH_ = window->h;
    }
    if (region.Empty()) return;
    const bool all = region.x0 == 0 && region.y0 == 0 && region.x1 == target_->w && region.y1 == target_->h;
    SDL_Rect from{region.x0, region.y0, region.x1 - region.x0, region.y1 - region.y0};
    SDL_SetSurfaceBlendMode(target_, SDL_BLENDMODE_NONE);
    if (window->w == target_->w && window->h == target_->h) {
        SDL_Rect to = from;
        SDL_BlitSurface(target_, &from, window, &to);
        if (all) SDL_UpdateWindowSurface(window_);
        else SDL_UpdateWindowSurfaceRects(window_, &from, 1);
        return;
    }
    // Smoothly to the window's size, straight into its pixels where they are
    // laid out as ours (the window ignores the fourth byte), else through a
    // surface of our format, all of it.
    const Uint32 f = window->format->format;
    if ((f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888) && !SDL_MUSTLOCK(window) &&
        stretch_.Fit(target_->w, target_->h, window->w, window->h)) {
        const SDL_Rect to = all ? SDL_Rect{0, 0, window->w, window->h} : stretch_.Fed(from);
        stretch_.Scale(target_, window, to);
        if (all) SDL_UpdateWindowSurface(window_);
        else SDL_UpdateWindowSurfaceRects(window_, &to, 1);
        return;
    }
    SDL_Surface* to = window;
    if (window->format->format != target_->format->format) {
        if (scaled_ && (scaled_->w != window->w || scaled_->h != window->h)) {
            SDL_FreeSurface(scaled_);
            scaled_ = nullptr;
        }
        if (!scaled_) scaled_ = SDL_CreateRGBSurfaceWithFormat(0, window->w, window->h, 32, target_->format->format);
        to = scaled_;
    }
    if (!to || SDL_SoftStretchLinear(target_, nullptr, to, nullptr) != 0) {
        SDL_BlitScaled(target_, nullptr, window, nullptr);
    } else if (to != window) {
        SDL_SetSurfaceBlendMode(to, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(to, nullptr, window, nullptr);
    }
    SDL_UpdateWindowSurface(window_);
}

void Renderer::DrawGraphic(const Node& node, const Graphic& g) {
    std::vector<draw::Item> items;
    PlanGraphic(node, g, items);
    for (const draw::Item& item : items) DrawItem(item);
}

void Renderer::PlanGraphic(const Node& node, const Graphic& g, std::vector<draw::Item>& out) const {
    SDL_FRect dst;
    float degrees = 0;
    int flip = 0;
    if (!ScreenQuad(node, g, dst, degrees, flip)) return;
    const bool unrotated = Unrotated(degrees);
    const auto& sprite = g.sprite();
    draw::Item item;
    item.node = &node;
    item.graphic = &g;
    item.degrees = degrees;
    item.flip = flip;
    item.rotated = !unrotated;
    item.color = {Byte(g.color.r), Byte(g.color.g), Byte(g.color.b), Byte(g.color.a)};
    if ((!sprite || sprite->solid) && unrotated) {
        // A plain rectangle (or a sprite of plain white) is a fill, and an
        // opaque one needs no blending.
        SDL_Rect none{0, 0, 1, 1};
        if (!ClipToOutput(dst, none, 0, outW_, outH_)) return;
        item.kind = draw::Item::Kind::Fill;
        item.dst = dst;
        item.opaque = item.color.a == 255;
        out.push_back(item);
        return;
    }
    item.kind = draw::Item::Kind::Copy;
    if (!sprite) {
        item.src = {0, 0, 1, 1};  // a turned plain rectangle: the white texel
        item.dst = dst;
        out.push_back(item);
        return;
    }
    const SDL_Rect src{sprite->x, sprite->y, sprite->w, sprite->h};
    item.opaque = sprite->opaque && unrotated && item.color.a == 255;
    if (!unrotated) {
        item.src = src;
        item.dst = dst;
        out.push_back(item);
        return;
    }
    // The transparent middle of a sprite need not be drawn. In software
    // only where the sprite lands texel for pixel on whole pixels: there its
    // parts are blits of the very texels the whole would put there.
    const bool hole = skipHidden_ && sprite->holeW > 0 && sprite->holeH > 0 &&
                      (!target_ || (dst.w == src.w && dst.h == src.h && dst.x == std::floor(dst.x) &&
                                    dst.y == std::floor(dst.y)));
    const std::vector<SDL_Rect> parts =
        hole ? draw::AroundHole(src, src, {sprite->holeX, sprite->holeY, sprite->holeW, sprite->holeH})
             : std::vector<SDL_Rect>{src};
    for (const SDL_Rect& part : parts) {
        item.dst = dst;
        item.src = src;
        if (!draw::CutQuad(item.dst, item.src, flip, part)) continue;
        if (!ClipToOutput(item.dst, item.src, flip, outW_, outH_)) continue;
        out.push_back(item);
    }
}

void Renderer::DrawItem(const draw::Item& item, const draw::PixelRect* clip) {
    const SDL_Color c = item.color;
    if (item.kind == draw::Item::Kind::Fill) {
        if (target_ && !SDL_GetRenderTarget(renderer_)) {
            // Into our own surface: what is queued goes first, then the fill.
            SDL_RenderFlush(renderer_);
            SDL_FRect dst = item.dst;
            if (clip) {
                const draw::PixelRect cut = draw::Intersect(draw::Touched(dst, draw::Raster::Software, true), *clip);
                if (cut.Empty()) return;
                dst = {static_cast<float>(cut.x0), static_cast<float>(cut.y0), static_cast<float>(cut.x1 - cut.x0),
                       static_cast<float>(cut.y1 - cut.y0)};
            }
            SDL_SetClipRect(target_, nullptr);
            if (BlendFillArgb(target_, dst, c)) return;
        }
        SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &item.dst);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    SDL_Texture* tex = item.texture ? item.texture : white_;
    if (const auto* sprite = item.graphic ? item.graphic->sprite().get() : nullptr)
        tex = SheetTexture(renderer_, *sprite->sheet);
    if (!tex) return;
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    // An opaque sprite sets its pixels whatever lies under it.
    SDL_SetTextureBlendMode(tex, item.opaque && skipHidden_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Into our own surface our loops copy what lands texel for pixel (SDL
    // takes its plain copy for a sprite neither turned nor mirrored).
    if (target_ && item.degrees == 0 && (item.texture || item.flip == 0)) {
        SDL_RenderFlush(renderer_);
        if (SoftRenderCopy(renderer_, target_, tex, item.src, item.dst)) return;
    }
    if (item.texture && item.degrees == 0) SDL_RenderCopyF(renderer_, tex, &item.src, &item.dst);
    else if (item.texture) {
        // A turned line is sampled smoothly, as its letters were drawn.
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        SDL_RenderCopyExF(renderer_, tex, &item.src, &item.dst, item.degrees, nullptr, SDL_FLIP_NONE);
    }
    else SDL_RenderCopyExF(renderer_, tex, &item.src, &item.dst, item.degrees, nullptr,
                           static_cast<SDL_RendererFlip>(item.flip));
}

Renderer::CachedText Renderer::TextTexture(const std::string& line, int pixelSize, int outlinePx, bool bold) {
    const std::string key =
        std::to_string(pixelSize) + (bold ? "b|" : "|") + std::to_string(outlinePx) + "|" + line;
    if (auto it = textCache_.find(key); it != textCache_.end()) return it->second;
    SDL_Surface* surface = Fonts::RenderLine(line, pixelSize, outlinePx, bold);
    if (!surface) return {};
    SDL_Texture* tex = nullptr;
    if (target_ && surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
        // In software a line is copied by our own loops (engine/SoftCopy.h),
        // which read a streaming texture's pixels; SDL blits it the same.
        tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
        if (tex && SDL_UpdateTexture(tex, nullptr, surface->pixels, surface->pitch) != 0) {
            SDL_DestroyTexture(tex);
            tex = nullptr;
        }
    }
    if (!tex) tex = SDL_CreateTextureFromSurface(renderer_, surface);
    const int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!tex) return {};
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    if (textCache_.size() >= kTextCacheLimit) {
        SDL_DestroyTexture(textCache_[textOrder_.front()].texture);
        textCache_.erase(textOrder_.front());
        textOrder_.pop_front();
    }
    const CachedText made{tex, w, h, ++textsMade_};
    textCache_[key] = made;
    textOrder_.push_back(key);
    return made;
}

void Renderer::DrawText(const Node& node, const Text& t) {
    std::vector<draw::Item> lines;
    PlanText(node, t, lines);
    for (const draw::Item& line : lines) DrawItem(line);
}

void Renderer::PlanText(const Node& node, const Text& t, std::vector<draw::Item>& out) {
    if (t.text.empty() || t.color.a <= 0) return;
    const Affine m = node.WorldMatrix();
    const View& view = View::Get();
    const float unitToPx = view.Scale() * std::fabs(m.ScaleY());
    const int pixelSize = std::max(4, static_cast<int>(std::lround(t.FittedFontSize() * unitToPx)));
    TTF_Font* font = Fonts::Get(pixelSize);
    if (!font) return;
    const Rect box = t.LocalBounds();
    // The box in screen pixels, centred on the node.
    const Vec2 centre = view.ToScreen(m.Apply({box.x + box.w / 2, box.y + box.h / 2}));
    const float boxW = box.w * std::fabs(m.ScaleX()) * view.Scale();
    const auto lines = t.Lines(pixelSize, t.box.x * std::fabs(m.ScaleX()) * view.Scale());
    const float lineHeight = TTF_FontLineSkip(font) * t.lineSpacing;
    const float totalHeight = lineHeight * (lines.size() - 1) + TTF_FontLineSkip(font);
    const int rim = t.outline > 0 ? std::max(1, static_cast<int>(std::lround(t.outline * unitToPx))) : 0;
    // A turned text turns each line about the centre of the whole.
    const float degrees = -m.RotationDegrees();
    const bool turned = !Unrotated(degrees);
    const float rad = degrees * 3.14159265f / 180, cosA = std::cos(rad), sinA = std::sin(rad);
    auto place = [&](float x, float y, float w, float h) {
        if (!turned) return SDL_FRect{std::round(x), std::round(y), w, h};
        const float dx = x + w / 2 - centre.x, dy = y + h / 2 - centre.y;
        const float cx = centre.x + dx * cosA - dy * sinA, cy = centre.y + dx * sinA + dy * cosA;
        return SDL_FRect{cx - w / 2, cy - h / 2, w, h};
    };
    float y = centre.y - totalHeight / 2;
    draw::Item item;
    item.kind = draw::Item::Kind::Copy;
    item.node = &node;
    item.degrees = turned ? degrees : 0;
    item.rotated = turned;
    const SDL_Color fill{Byte(t.color.r), Byte(t.color.g), Byte(t.color.b), Byte(t.color.a)};
    const SDL_Color edge{Byte(t.outlineColor.r), Byte(t.outlineColor.g), Byte(t.outlineColor.b),
                         Byte(t.outlineColor.a * t.color.a)};
    for (const auto& line : lines) {
        if (!line.empty()) {
            if (const CachedText text = TextTexture(line, pixelSize, 0, t.bold); text.texture) {
                const int w = text.w, h = text.h;
                float x = centre.x - w / 2.0f;
                if (t.align == TextAlign::Left) x = centre.x - boxW / 2 + rim;
                if (t.align == TextAlign::Right) x = centre.x + boxW / 2 - rim - w;
                if (rim > 0) {
                    // The rim first, larger by its width on each side, under the letters.
                    if (const CachedText edgeText = TextTexture(line, pixelSize, rim, t.bold); edgeText.texture) {
                        draw::Item under = item;
                        under.color = edge;
                        under.texture = edgeText.texture;
                        under.made = edgeText.made;
                        under.src = {0, 0, edgeText.w, edgeText.h};
                        under.dst = place(x - rim, y - rim, static_cast<float>(edgeText.w), static_cast<float>(edgeText.h));
                        out.push_back(under);
                    }
                }
                item.color = fill;
                item.texture = text.texture;
                item.made = text.made;
                item.src = {0, 0, w, h};
                item.dst = place(x, y, static_cast<float>(w), static_cast<float>(h));
                out.push_back(item);
            }
        }
        y += lineHeight;
    }
}

bool Renderer::TakeSnapshot(const World& world, const SnapshotRequest& r) {
    auto fail = [&](const std::string& why) {
        Log("cannot take the picture " + r.path + ": " + why);
        return false;
    };
    if (r.width <= 0 || r.height <= 0 || r.area.w <= 0 || r.area.h <= 0) return fail("empty size");
    if (std::none_of(r.roots.begin(), r.roots.end(), [](const NodeHandle& h) { return h.alive(); }))
        return fail("its nodes are gone");  // asked for by a scene that has ended
    // The picture is drawn as the frame is, at the size the view maps to.
    FitFrame();
    const int w = frameW_, h = frameH_;
    outW_ = static_cast<float>(w), outH_ = static_cast<float>(h);
    haveFrame_ = false;  // the output may not keep its frame across another target
    SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) return fail(SDL_GetError());
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    auto wanted = [&](const Node* n) {
        for (const NodeHandle& root : r.roots)
            if (const Node* top = root.get(); top && (n == top || n->IsDescendantOf(top))) return true;
        return false;
    };
    for (Node* n : world.DrawOrder()) {
        if (!wanted(n)) continue;
        if (auto* g = n->GetComponent<Graphic>()) DrawGraphic(*n, *g);
        if (auto* t = n->GetComponent<Text>()) DrawText(*n, *t);
    }
    // The area in screen pixels (canvas y grows upwards, the screen's down).
    const View& view = View::Get();
    const Vec2 topLeft = view.ToScreen({r.area.x, r.area.y + r.area.h});
    const Vec2 bottomRight = view.ToScreen({r.area.x + r.area.w, r.area.y});
    SDL_Rect cut{static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y)), 0, 0};
    cut.w = static_cast<int>(std::lround(bottomRight.x)) - cut.x;
    cut.h = static_cast<int>(std::lround(bottomRight.y)) - cut.y;
    const SDL_Rect screen{0, 0, w, h};
    SDL_Rect inside;
    SDL_Surface* full = nullptr;
    if (SDL_IntersectRect(&cut, &screen, &inside)) {
        full = SDL_CreateRGBSurfaceWithFormat(0, inside.w, inside.h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (full && SDL_RenderReadPixels(renderer_, &inside, SDL_PIXELFORMAT_ARGB8888, full->pixels, full->pitch) != 0) {
            SDL_FreeSurface(full);
            full = nullptr;
        }
    }
    SDL_SetRenderTarget(renderer_, previous);
    SDL_DestroyTexture(target);
    if (!full) return fail(std::string("the area is off the screen or unreadable ") + SDL_GetError());
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, r.width, r.height, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = picture && SDL_SoftStretchLinear(full, nullptr, picture, nullptr) == 0;
    if (ok) {
        // Opaque: what was drawn over black is the picture.
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
        ok = IMG_SavePNG(picture, r.path.c_str()) == 0;
    }
    const std::string error = ok ? "" : SDL_GetError();
    SDL_FreeSurface(full);
    if (picture) SDL_FreeSurface(picture);
    return ok || fail(error);
}

bool Renderer::SavePng(const std::string& path) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return false;
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
              WritePng(path, shot->w, shot->h, static_cast<const uint32_t*>(shot->pixels), shot->pitch);
    if (!ok) Log("cannot write screenshot " + path + ": " + SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace engine
