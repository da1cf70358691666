#pragma once
// Pictures of part of the scene, for the game to keep (a photo of what one
// layer shows) and to show again.
//
// A snapshot draws only the given nodes and their active children, in their
// usual draw order, over black, into an offscreen target of the screen's
// size; it cuts out a rectangle of the canvas, scales it to the asked size
// and writes it as PNG. Requests are taken at the end of the frame that made
// them (Application::Frame), so the picture is the state that frame left;
// `done` then hears whether the file was written.
#include <functional>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Resources.h"

namespace engine {

struct SnapshotRequest {
    std::vector<NodeHandle> roots;  // what is drawn: these subtrees only
    Rect area;                      // the part of the canvas, in units
    int width = 0, height = 0;      // the picture's size in pixels
    std::string path;               // the PNG written
    std::function<void(bool written)> done;
};

class Snapshots {
public:
    static void Request(SnapshotRequest request);
    static bool Pending();
    // The requests made so far, oldest first; the queue is empty after.
    static std::vector<SnapshotRequest> Take();
    // Drops what is queued (a world that goes away).
    static void Clear();
};

// A PNG file as a sprite of its own (one sheet, the whole picture), with
// `pixelsPerUnit` 1; nullptr and a log line when it is missing or no
// readable picture.
SpritePtr LoadPictureSprite(const std::string& path);

}  // namespace engine
