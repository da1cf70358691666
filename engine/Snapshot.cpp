/*
 * Keeps snapshot requests in one process-wide queue until a caller takes them, and wraps a picture
 * file on disk as a sprite with its own sheet.
 */
#include "engine/Snapshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "engine/Log.h"

namespace engine {
namespace {
std::vector<SnapshotRequest>& Queue() {
    static std::vector<SnapshotRequest> queue;
    return queue;
}
}  // namespace

void Snapshots::Request(SnapshotRequest request) { Queue().push_back(std::move(request)); }
bool Snapshots::Pending() { return !Queue().empty(); }
// Leaves the queue empty, so a request made while the taken ones are handled waits for the next
// call.
std::vector<SnapshotRequest> Snapshots::Take() { return std::exchange(Queue(), {}); }
void Snapshots::Clear() { Queue().clear(); }

SpritePtr LoadPictureSprite(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        Log("no picture file " + path);
        return nullptr;
    }
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        Log("cannot read the picture " + path + ": " + SDL_GetError());
        return nullptr;
    }
    // Only its size is needed now; its pixels are read again like any sheet's
    // while something shows it.
    auto sheet = std::make_shared<SpriteSheet>();
    sheet->name = path;
    sheet->file = path;
    // Widened before multiplying so the product is not computed in int; 1920 x 1080 gives 8294400
    // bytes.
    sheet->bytes = static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4;
    sheet->keepIdle = false;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::filesystem::path(path).filename().string();
    sprite->sheet = std::move(sheet);
    // With x and y left at 0 and pixelsPerUnit at 1, the sprite covers the whole picture, one
    // canvas unit a pixel.
    sprite->w = surface->w;
    sprite->h = surface->h;
    SDL_FreeSurface(surface);
    return sprite;
}

}  // namespace engine
