#pragma once
// Draws the world on SDL's renderer: every active node in draw order (the
// front-most last), sprites and images with colour, alpha, rotation and scale,
// texts line by line. Headless, it draws into a memory surface with SDL's
// software renderer, whose output is the same byte for byte on every run.
#include <list>
#include <map>
#include <string>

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
    // Into a window (accelerated) or, with window nullptr, into a surface of
    // the given size (software).
    bool Create(SDL_Window* window, int width, int height);
    ~Renderer();
    void Draw(const World& world);
    void Present();
    // Writes the last drawn frame as PNG.
    bool SavePng(const std::string& path);
    void Resize(int width, int height);
    // Draws the request's subtrees offscreen and writes the picture (see
    // engine/Snapshot.h); false, with a log line, when it cannot.
    bool TakeSnapshot(const World& world, const SnapshotRequest& request);
    SDL_Renderer* sdl() const { return renderer_; }

private:
    void DrawGraphic(const Node& node, const Graphic& g);
    void DrawText(const Node& node, const Text& t);
    SDL_Texture* TextTexture(const std::string& line, int pixelSize);

    SDL_Window* window_ = nullptr;
    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* white_ = nullptr;
    struct CachedText {
        SDL_Texture* texture;
        int w, h;
    };
    std::map<std::string, CachedText> textCache_;
    std::list<std::string> textOrder_;
};

}  // namespace engine
