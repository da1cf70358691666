// Pictures of part of the scene: only the chosen subtrees, cut to the asked
// area of the canvas and scaled; and pictures read back as sprites, with a
// missing or damaged file read as none.
#include "engine/Snapshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Renderer.h"
#include "engine/components/Graphic.h"
#include "tests/engine/EngineFixture.h"

namespace {

using namespace engine;
using enginetest::EngineTest;
using enginetest::TempContent;

using SnapshotTest = EngineTest;

// The position is the square's centre, in its parent's units with y pointing up. A parent of null
// makes it a root node, outside every other subtree. hasSize is set because the image has no
// sprite to take a size from.
Node* Square(World& w, const std::string& name, Node* parent, Vec3 at, Vec2 size, Color colour) {
    Node* n = w.CreateNode(name, parent);
    n->localPosition = at;
    auto* image = n->AddComponent<Image>();
    image->hasSize = true;
    image->size = size;
    image->color = colour;
    return n;
}

struct Pixel {
    int r, g, b;
};

// Reads one pixel of a 32-bit surface. The pitch is in bytes, so it is divided by 4 to step in
// whole pixels. Alpha is dropped.
Pixel At(SDL_Surface* s, int x, int y) {
    Uint8 r, g, b;
    SDL_GetRGB(static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x], s->format, &r, &g, &b);
    return {r, g, b};
}

TEST_F(SnapshotTest, APictureHoldsTheViewsPixelsAndNothingDrawnOverIt) {
    TempContent dir;
    Renderer renderer;
    ASSERT_TRUE(renderer.Create(nullptr, 750, 1334));
    // The view: red on the left, green on the right, 400 x 200 units.
    Node* view = world().CreateNode("View");
    view->localPosition = {0, 100, 0};
    Square(world(), "Left", view, {-100, 0, 0}, {200, 200}, {1, 0, 0, 1});
    Square(world(), "Right", view, {100, 0, 0}, {200, 200}, {0, 1, 0, 1});
    // In front of it, a bar across its top and a popup over its middle.
    Node* bar = Square(world(), "Bar", nullptr, {0, 180, 0}, {750, 40}, {0, 0, 1, 1});
    bar->hasLayer = true, bar->layer = 5;
    Square(world(), "Popup", nullptr, {0, 100, 0}, {100, 100}, {1, 1, 1, 1});

    // The squares fill x from -200 to 200 and, with the view raised by 100, y from 0 to 200, which
    // is exactly the area asked for. At 80 x 40 one picture pixel covers 5 units, so the seam at x
    // = 0 falls at column 40. Only the view's handle is listed; the bar and the popup are roots of
    // their own.
    SnapshotRequest request{{view->handle()}, {-200, 0, 400, 200}, 80, 40, dir.dir() + "/view.png", {}};
    ASSERT_TRUE(renderer.TakeSnapshot(world(), request));

    SDL_Surface* loaded = IMG_Load(request.path.c_str());
    ASSERT_NE(loaded, nullptr);
    // At reads 32-bit pixels, whatever format the PNG was loaded in.
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(picture->w, 80);
    ASSERT_EQ(picture->h, 40);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 80; ++x) {
            const Pixel p = At(picture, x, y);
            // The view has no blue, while both the bar and the white popup do, so this one channel
            // shows either of them. They would cover the top 8 rows and columns 30 to 49 of rows
            // 10 to 29.
            ASSERT_EQ(p.b, 0) << "blue or white drawn over the view at " << x << "," << y;
            // Columns 38 to 41 are left out, as scaling may mix red and green at the seam.
            if (x < 38) {
                ASSERT_TRUE(p.r == 255 && p.g == 0) << x << "," << y;
            }
            if (x > 41) {
                ASSERT_TRUE(p.r == 0 && p.g == 255) << x << "," << y;
            }
        }
    }
    SDL_FreeSurface(picture);
}

TEST_F(SnapshotTest, AnAreaOffTheScreenOrAnEmptySizeWritesNothing) {
    TempContent dir;
    Renderer renderer;
    ASSERT_TRUE(renderer.Create(nullptr, 750, 1334));
    Node* view = Square(world(), "View", nullptr, {0, 0, 0}, {100, 100}, {1, 0, 0, 1});
    const std::string path = dir.dir() + "/none.png";
    EXPECT_FALSE(renderer.TakeSnapshot(world(), {{view->handle()}, {5000, 5000, 100, 100}, 10, 10, path, {}}));
    // This area does overlap the square, so only the width of 0 can refuse it.
    EXPECT_FALSE(renderer.TakeSnapshot(world(), {{view->handle()}, {0, 0, 100, 100}, 0, 10, path, {}}));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(Logged("cannot take the picture"));
}

TEST_F(SnapshotTest, APictureFileReadsAsASpriteOfItsSizeUnlessMissingOrDamaged) {
    TempContent dir;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_EQ(IMG_SavePNG(s, (dir.dir() + "/good.png").c_str()), 0);
    SDL_FreeSurface(s);
    // The PNG signature is intact, so the file fails in its contents and not by its first bytes.
    dir.Write("damaged.png", "\x89PNG\r\n\x1a\n but then nothing of a picture");
    dir.Write("empty.png", "");

    const SpritePtr good = LoadPictureSprite(dir.dir() + "/good.png");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->w, 30);
    EXPECT_EQ(good->h, 20);
    for (const char* bad : {"missing.png", "damaged.png", "empty.png"}) {
        // Cleared for each file, so the line found below comes from this load.
        ClearLogHistory();
        EXPECT_EQ(LoadPictureSprite(dir.dir() + "/" + bad), nullptr) << bad;
        EXPECT_TRUE(Logged(bad)) << bad;
    }
}

}  // namespace
