#pragma once
// Draws the world on SDL's renderer: every active node in draw order (the
// front-most last), sprites and images with colour, alpha, rotation and scale,
// texts line by line. Headless, it draws into a memory surface with SDL's
// software renderer, whose output is the same byte for byte on every run.
//
// The game is laid out for 750×1334. In software, on an output of another
// size (a window fitted to a display too small for the canvas, or resized),
// the frame is drawn at one pixel per canvas unit into a surface of the
// output's shape, which is scaled to the output in one pass: scaling every sprite on its own costs the software
// renderer far more, and SDL's own fills and blits into our own surface can
// be replaced by quicker loops that give the same bytes. A GPU renderer
// draws straight to the output, every sprite scaled as the view says.
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Math.h"
#include "engine/SoftBlend.h"

struct SDL_FRect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class World;
class Graphic;
class Text;
class Node;
struct SnapshotRequest;

class Renderer {
public:
    // The SDL hints a window's renderer needs. SDL's hints have no lock: they
    // are set before any thread starts (Application::Init does it first).
    static void SetWindowHints();
    // Into a window (accelerated unless asked for software) or, with window
    // nullptr, into a surface of the given size (software).
    bool Create(SDL_Window* window, int width, int height);
    // Before Create, a window's renderer: SDL's software renderer into a
    // surface of ours, or else SDL's render driver of that name ("opengl";
    // empty: SDL's own choice, which follows SDL_RENDER_DRIVER).
    void ChooseForWindow(bool software, std::string driver) {
        windowSoftware_ = software;
        windowDriver_ = std::move(driver);
    }
    // What draws: "software", or the name of SDL's render driver.
    std::string name() const;
    ~Renderer();
    void Draw(const World& world);
    // Draws only when what would be drawn differs from the last drawn frame
    // (or the output changed); true when it drew. A still screen then costs
    // a walk over the draw order, not a frame.
    bool DrawIfChanged(const World& world);
    // The next DrawIfChanged draws (the window was uncovered or resized).
    void Invalidate() { haveFrame_ = false; }
    // Everything drawing depends on, as a hash: the draw order, every drawn
    // node's transform, sprite, colour, size and text, and the output size.
    uint64_t Signature(const World& world) const;
    void Present();
    // Writes the last drawn frame as PNG.
    bool SavePng(const std::string& path);
    // The output is now that many pixels (the window's drawable).
    void Resize(int width, int height);
    // Resize to what the window's drawable now is.
    void FollowOutput();
    int outputWidth() const { return outputW_; }
    int outputHeight() const { return outputH_; }
    // A point of the output in pixels as a point of the frame, the screen the
    // view maps canvas units to.
    Vec2 ToFrame(Vec2 outputPx) const;
    // The frame is drawn apart from the output and scaled to it.
    bool scalesFrame() const { return frame_ != nullptr || (softWindow_ && (frameW_ != outputW_ || frameH_ != outputH_)); }
    // Draws the request's subtrees offscreen and writes the picture (see
    // engine/Snapshot.h); false, with a log line, when it cannot.
    bool TakeSnapshot(const World& world, const SnapshotRequest& request);
    SDL_Renderer* sdl() const { return renderer_; }
    // Whether what cannot show is left out: quads under later opaque ones,
    // the transparent middles of sprites, the blending of opaque ones. The
    // picture is the same either way; off, every quad is drawn whole.
    void SetSkipHidden(bool on) { skipHidden_ = on; }
    // Fills, copies and text items the last frame drew.
    size_t quadsDrawn() const { return quadsDrawn_; }
    // Without a window: the surface the frame is drawn into, which holds the
    // last drawn frame until the next draw.
    const SDL_Surface* offscreenOutput() const { return window_ ? nullptr : target_; }

private:
    // The world's nodes from the last one that hides everything under it;
    // with `partial`, only where they differ from the last frame drawn.
    void DrawFrame(const World& world, bool partial);
    void DrawNodes(const World& world, bool partial);
    // A drawn node: what decides its pixels, and where they may lie.
    struct Shown {
        const Node* node;
        uint64_t hash;
        draw::PixelRect box;
    };
    std::vector<Shown> Showing(const std::vector<draw::Item>& items, draw::Raster raster) const;
    // The pixels that differ from the last frame: the old and new places of
    // every node that changed, moved in the order, came or went.
    draw::PixelRect Changed(const std::vector<Shown>& now, const std::vector<draw::Item>& items,
                            draw::Raster raster) const;
    void DrawGraphic(const Node& node, const Graphic& g);
    // The quads that draw the graphic: its parts around a hole, cut to the output.
    void PlanGraphic(const Node& node, const Graphic& g, std::vector<draw::Item>& out) const;
    void PlanText(const Node& node, const Text& t, std::vector<draw::Item>& out);
    // With `clip`, only the pixels inside it.
    void DrawItem(const draw::Item& item, const draw::PixelRect* clip = nullptr);
    // The graphic's rectangle on the output before clipping; false when it draws nothing.
    bool ScreenQuad(const Node& node, const Graphic& g, SDL_FRect& dst, float& degrees, int& flip) const;
    bool CoversOutput(const Node& node) const;
    // Makes the frame the shape the view needs at the output's size: the
    // output itself at one pixel a unit, else a texture of its own.
    void FitFrame();
    // The software renderer's own surface, of that size (a new renderer when
    // the size changes); false, with a log line, when it cannot be made.
    bool MakeSoftTarget(int width, int height);
    void MakeWhite();
    void WindowPixels(int& w, int& h) const;
    void DrawText(const Node& node, const Text& t);
    struct CachedText {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint64_t made = 0;  // which line made this was: one remade at a freed address differs
    };
    // A line drawn in white, or only its rim of `outlinePx` (larger by that
    // on each side) when it is not 0; `bold` in the heavier font.
    CachedText TextTexture(const std::string& line, int pixelSize, int outlinePx = 0, bool bold = false);

    SDL_Window* window_ = nullptr;
    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* white_ = nullptr;
    float outW_ = 0, outH_ = 0;  // where the frame being drawn goes, in pixels
    int outputW_ = 0, outputH_ = 0;  // the window's drawable or the surface
    SDL_Texture* frame_ = nullptr;   // the frame at one pixel a unit, when the output differs
    int frameW_ = 0, frameH_ = 0;
    float fittedScale_ = 0;          // the view's scale at the output when the frame was fitted
    bool noFrameTarget_ = false;     // the renderer cannot draw into a texture
    bool softWindow_ = false;        // a window drawn in software into target_
    bool windowSoftware_ = false;    // a window is to be drawn in software
    std::string windowDriver_;       // else by SDL's render driver of this name
    SDL_Surface* scaled_ = nullptr;  // the frame at the window's size, when formats differ
    bool haveFrame_ = false;     // the output holds the frame of lastSignature_
    bool skipHidden_ = true;
    size_t quadsDrawn_ = 0;
    std::vector<draw::Item> items_;  // the frame's quads, kept for their memory
    std::vector<Shown> shown_;       // the nodes of the last frame drawn
    draw::PixelRect pending_;        // software: what was drawn since the last present
    LinearStretch stretch_;          // the frame to the window's size
    SDL_Surface* shownSurface_ = nullptr;  // the window surface last presented to, and its size
    int shownW_ = 0, shownH_ = 0;
    uint64_t lastSignature_ = 0;
    std::map<std::string, CachedText> textCache_;
    uint64_t textsMade_ = 0;
    std::list<std::string> textOrder_;
};

}  // namespace engine
