// The software renderer at the reference size: quads far larger than the
// screen are cut to it without moving a texel, plain rectangles are fills,
// nothing under an opaque full-screen quad is drawn, a sheet's pixels live
// exactly as long as something shows them (plus a small idle cache), and a
// screenshot holds what was drawn. An output of another size gets the frame
// at one pixel a unit, scaled to it in one copy. A text's rim goes round its
// letters, and a turned node turns its text.
#include "engine/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>

#include "engine/Fonts.h"
#include "engine/PngWriter.h"
#include "engine/Qoi.h"
#include "engine/Snapshot.h"
#include "engine/SoftBlend.h"
#include "engine/components/Graphic.h"
#include "engine/components/Text.h"
#include "tests/engine/EngineFixture.h"

namespace {

using namespace engine;
using enginetest::EngineTest;
using enginetest::TempContent;

constexpr int kW = 750, kH = 1334;

struct Rgb {
    int r, g, b;
};

// The index of a one-row sheet `page` with one sprite, "Strip".
std::string StripIndex(const std::string& page, size_t texels) {
    return "{\"pages\": [\"" + page + "\"], \"sprites\": [{\"name\": \"Strip\", \"x\": 0, \"y\": 0, \"w\": " +
           std::to_string(texels) + ", \"h\": 1}]}";
}

// A sheet PNG of one row of ARGB texels, with its index.
void WriteAtlas(const TempContent& content, const std::string& name, const std::vector<Uint32>& texels) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(texels.size()), 1, 32, SDL_PIXELFORMAT_ARGB8888);
    for (size_t i = 0; i < texels.size(); ++i) static_cast<Uint32*>(s->pixels)[i] = texels[i];
    const std::string png = content.dir() + "/Images/" + name + ".png";
    std::filesystem::create_directories(content.dir() + "/Images");
    IMG_SavePNG(s, png.c_str());
    SDL_FreeSurface(s);
    content.Write("Images/" + name + ".json", StripIndex(name + ".png", texels.size()));
}

// The same as a cooked QOI sheet.
void WriteQoiAtlas(const TempContent& content, const std::string& name, const std::vector<Uint32>& texels) {
    std::vector<uint8_t> rgba;
    for (Uint32 t : texels) rgba.insert(rgba.end(), {uint8_t(t >> 16), uint8_t(t >> 8), uint8_t(t), uint8_t(t >> 24)});
    content.Write("Images/" + name + ".qoi", qoi::Encode(rgba.data(), static_cast<int>(texels.size()), 1, rgba.size()));
    content.Write("Images/" + name + ".json", StripIndex(name + ".qoi", texels.size()));
}

class RendererTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        WriteAtlas(content_, "Halves", {0xFFFF0000, 0xFF0000FF});  // red | blue
        WriteAtlas(content_, "Four", {0xFFFF0000, 0xFF0000FF, 0xFF00FF00, 0xFFFFFFFF});
        WriteAtlas(content_, "Other", {0xFF00FF00});
        UseContent(content_);
        renderer_ = std::make_unique<Renderer>();
        ASSERT_TRUE(renderer_->Create(nullptr, kW, kH));
        View::Get().SetMatch(0);
    }
    void TearDown() override {
        world().Clear();
        Resources::SetSheetBudget(Resources::kDefaultSheetBudget);
        Resources::ClearCache();
        renderer_.reset();
        EngineTest::TearDown();
    }
    Image* Quad(const std::string& atlas, Vec3 pos, Vec3 scale, Color color = {1, 1, 1, 1}) {
        Node* n = Create("Quad");
        n->localPosition = pos;
        n->localScale = scale;
        auto* image = n->AddComponent<Image>();
        if (!atlas.empty()) image->SetSprite(Resources::LoadSprite("Images/" + atlas, "Strip"));
        image->color = color;
        return image;
    }
    Image* Plain(Vec2 size, Color color) {
        Image* image = Quad("", {0, 0, 0}, {1, 1, 1}, color);
        image->hasSize = true;
        image->size = size;
        return image;
    }
    Rgb At(int x, int y) {
        renderer_->Draw(world());
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_RenderReadPixels(renderer_->sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch);
        const Uint32 p = static_cast<Uint32*>(shot->pixels)[y * kW + x];
        SDL_FreeSurface(shot);
        return {int(p >> 16 & 0xff), int(p >> 8 & 0xff), int(p & 0xff)};
    }
    bool Logged(const std::string& text) const {
        for (const auto& line : LogHistory())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    TempContent content_;
    std::unique_ptr<Renderer> renderer_;
};

bool operator==(const Rgb& a, const Rgb& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
std::ostream& operator<<(std::ostream& o, const Rgb& c) { return o << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")"; }
const Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0}, kGreen{0, 255, 0};

TEST_F(RendererTest, AQuadLargerThanTheScreenKeepsEveryTexelWhereItBelongs) {
    // Red, blue, green, white texels 1000 px wide each, centred: only the
    // blue and the green show, with their seam at the screen's middle (375;
    // SDL's own scaling of a quad that still overhangs the edge may move it
    // by a few pixels).
    const struct {
        const char* what;
        float scaleX;
        Rgb left, right;
    } cases[] = {{"upright", 1000, kBlue, kGreen}, {"mirrored", -1000, kGreen, kBlue}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Image* q = Quad("Four", {0, 0, 0}, {c.scaleX, 1340, 1});
        EXPECT_EQ(At(0, 0), c.left);
        EXPECT_EQ(At(340, 667), c.left);
        EXPECT_EQ(At(420, 667), c.right);
        EXPECT_EQ(At(kW - 1, kH - 1), c.right);
        world().Destroy(&q->node());
        Steps(1);
    }
    // Half off the left edge: the red and blue halves of a 400 px quad.
    Quad("Halves", {-375, 0, 0}, {200, 200, 1});
    EXPECT_EQ(At(0, 667), kBlue);
    EXPECT_EQ(At(198, 667), kBlue);
    EXPECT_EQ(At(202, 667), kBlack);
    // Wholly off screen: nothing is drawn.
    Quad("Halves", {3000, 0, 0}, {100, 100, 1});
    EXPECT_EQ(At(kW - 1, 667), kBlack);
}

TEST_F(RendererTest, PlainRectanglesFillOpaqueOrBlendedAtAnySize) {
    Plain({5000, 5000}, {0, 1, 0, 1});
    EXPECT_EQ(At(0, 0), kGreen);
    Plain({100, 100}, {1, 0, 0, 0.5f});
    const Rgb mixed = At(375, 667);
    EXPECT_NEAR(mixed.r, 128, 2);
    EXPECT_NEAR(mixed.g, 127, 2);
    EXPECT_EQ(mixed.b, 0);
    EXPECT_EQ(At(375 + 60, 667), kGreen);  // outside the small one
}

TEST_F(RendererTest, NothingUnderAnOpaqueFullScreenQuadIsDrawnOrLoaded) {
    content_.Write("Images/Missing.json", R"({"pages": ["Missing.png"], "sprites": [{"name": "Strip", "w": 1, "h": 1}]})");
    Quad("Missing", {0, 0, 0}, {100, 100, 1});
    Image* cover = Plain({kW + 2.0f, kH + 2.0f}, {0, 0, 0, 1});
    At(0, 0);
    EXPECT_FALSE(Logged("cannot read sprite sheet")) << "the covered sprite was drawn";
    cover->color.a = 0.5f;  // a fade under way: what is under it shows again
    At(0, 0);
    EXPECT_TRUE(Logged("cannot read sprite sheet"));
}

// A picture of its own (a photo of the album) is made anew at every load, so
// an idle copy would never be shown again: it is let go as soon as nothing
// shows it, however often it was shown, and its bytes count while it is held.
TEST_F(RendererTest, APictureOfItsOwnIsLetGoAsSoonAsNothingShowsIt) {
    const uint32_t pixels[4] = {0xFFFF0000, 0xFF0000FF, 0xFF00FF00, 0xFFFFFFFF};
    const std::string file = content_.dir() + "/photo.png";
    ASSERT_TRUE(WritePng(file, 2, 2, pixels, 8));
    Image* shown = Quad("", {0, 0, 0}, {10, 10, 1});
    for (int i = 0; i < 50; ++i) {
        shown->SetSprite(LoadPictureSprite(file));
        At(0, 0);
        EXPECT_EQ(Resources::LoadedSheets(), 1u) << "load " << i;
        EXPECT_EQ(Resources::LoadedSheetBytes(), 16u);
    }
    world().Destroy(&shown->node());
    Steps(1);
    EXPECT_EQ(Resources::LoadedSheets(), 0u);
}

TEST_F(RendererTest, ASheetIsLoadedWhileShownAndLetGoWhenItsBytesAreWanted) {
    Resources::SetSheetBudget(8);  // one two-texel sheet
    Image* a1 = Quad("Halves", {0, 0, 0}, {10, 10, 1});
    Image* a2 = Quad("Halves", {0, 0, 0}, {10, 10, 1});
    At(0, 0);
    EXPECT_EQ(Resources::LoadedSheets(), 1u);
    world().Destroy(&a1->node());
    Steps(1);
    EXPECT_EQ(Resources::LoadedSheets(), 1u) << "still shown by the other";
    world().Destroy(&a2->node());
    Steps(1);
    EXPECT_EQ(Resources::LoadedSheets(), 1u) << "kept idle while it fits";
    Image* b = Quad("Other", {0, 0, 0}, {10, 10, 1});
    EXPECT_EQ(Resources::LoadedSheets(), 1u) << "the idle sheet made room for the shown one";
    EXPECT_TRUE(Logged("sheet Images/Halves.png released"));
    world().Destroy(&b->node());
    Steps(1);
    EXPECT_EQ(Resources::LoadedSheets(), 1u) << "kept idle";
    Image* big = Quad("Four", {0, 0, 0}, {10, 10, 1});
    Quad("Halves", {0, 0, 0}, {2000, 3000, 1});
    EXPECT_EQ(At(0, 0), kRed) << "loaded again when shown again";
    EXPECT_EQ(Resources::LoadedSheets(), 2u) << "what is shown stays, over the budget";
    EXPECT_EQ(Resources::LoadedSheetBytes(), 24u);
    world().Destroy(&big->node());
    Steps(1);
    EXPECT_EQ(Resources::LoadedSheets(), 1u) << "idle and over the budget: gone at once";
    Resources::SetSheetBudget(0);
    EXPECT_EQ(Resources::LoadedSheets(), 1u);
}

TEST_F(RendererTest, APrefetchedSheetWaitsIdleUntilShownAndCountsItsBytes) {
    Resources::Prefetch("Images/Four");
    Resources::Prefetch("Images/Other");
    EXPECT_EQ(Resources::LoadedSheets(), 2u);
    EXPECT_EQ(Resources::LoadedSheetBytes(), 20u) << "four texels and one, 4 bytes each";
    EXPECT_FALSE(Logged("sheet Images/Four.png loaded")) << "quiet until something shows it";
    Quad("Four", {0, 0, 0}, {4000, 3000, 1});
    EXPECT_TRUE(Logged("sheet Images/Four.png loaded"));
    EXPECT_EQ(At(0, 0), kBlue) << "the second of its four texels";
    EXPECT_EQ(At(kW - 1, 0), kGreen);
    Resources::SetSheetBudget(0);  // nothing shows Other: it goes like any idle sheet
    EXPECT_EQ(Resources::LoadedSheets(), 1u);
    EXPECT_EQ(Resources::LoadedSheetBytes(), 16u);
    EXPECT_FALSE(Logged("sheet Images/Other.png")) << "never shown, never in the log";
}

// The cooked sheets are QOI: one draws exactly what the PNG of the same
// texels draws, translucent texels and blending included, and a damaged one
// is a log line and draws nothing.
TEST_F(RendererTest, AQoiSheetDrawsExactlyWhatThePngOfItsTexelsDraws) {
    const std::vector<Uint32> texels = {0x80FF0000, 0xFF0000FF, 0x4000FF00, 0x00FFFFFF, 0xC0123456};
    WriteAtlas(content_, "AsPng", texels);
    WriteQoiAtlas(content_, "AsQoi", texels);
    static const char kBroken[] = "qoif\0\0\0\5\0\0\0\1\4\0 and no end marker";  // a 5 × 1 header, then text
    content_.Write("Images/Broken.qoi", std::string(kBroken, sizeof kBroken - 1));
    content_.Write("Images/Broken.json", StripIndex("Broken.qoi", 5));
    auto shot = [&](const std::string& atlas) {
        world().Clear();
        Plain({kW + 2.0f, kH + 2.0f}, {0.3f, 0.5f, 0.7f, 1});
        Quad(atlas, {10, -20, 0}, {130, 900, 1}, {1, 1, 1, 0.9f});
        renderer_->Draw(world());
        std::vector<Uint32> pixels(static_cast<size_t>(kW) * kH);
        SDL_RenderReadPixels(renderer_->sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kW * 4);
        return pixels;
    };
    // Decoded ahead on a worker (a window), and straight into the texture
    // when it is first drawn (headless).
    for (const bool ahead : {true, false}) {
        SCOPED_TRACE(ahead ? "decoded ahead" : "decoded when drawn");
        Resources::ClearCache();
        Resources::SetDecodeAhead(ahead);
        const std::vector<Uint32> png = shot("AsPng"), qoi = shot("AsQoi");
        EXPECT_TRUE(png == qoi) << "the QOI sheet drew other pixels";
        EXPECT_FALSE(Logged("cannot read sprite sheet"));
        EXPECT_TRUE(Logged("sheet Images/AsQoi.qoi loaded"));
        const std::vector<Uint32> broken = shot("Broken");
        EXPECT_TRUE(Logged("cannot read sprite sheet"));
        EXPECT_TRUE(Logged("Broken.qoi: the file does not end with the end marker"));
        EXPECT_EQ(broken[kH / 2 * kW + kW / 2], 0xFF4D80B3u) << "only the background shows";
        engine::ClearLogHistory();
    }
    world().Clear();
    Resources::SetSheetBudget(0);
    EXPECT_EQ(Resources::LoadedSheets(), 0u) << "a texture decoded in place is let go like any other";
    EXPECT_TRUE(Logged("sheet Images/AsQoi.qoi released"));
}

TEST_F(RendererTest, AScreenshotHoldsTheDrawnPixels) {
    Quad("Halves", {0, 0, 0}, {2000, 3000, 1});
    Plain({200, 100}, {0.2f, 0.4f, 0.6f, 1});
    renderer_->Draw(world());
    const std::string file = content_.dir() + "/shot.png";
    ASSERT_TRUE(renderer_->SavePng(file));
    SDL_Surface* drawn = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_RenderReadPixels(renderer_->sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, drawn->pixels, drawn->pitch);
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* read = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_EQ(read->w, kW);
    ASSERT_EQ(read->h, kH);
    int differing = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            differing += static_cast<Uint32*>(read->pixels)[y * read->pitch / 4 + x] !=
                         static_cast<Uint32*>(drawn->pixels)[y * drawn->pitch / 4 + x];
    EXPECT_EQ(differing, 0);
    SDL_FreeSurface(read);
    SDL_FreeSurface(loaded);
    SDL_FreeSurface(drawn);
    EXPECT_FALSE(renderer_->SavePng(content_.dir() + "/no/such/dir/shot.png"));
}

// Our own translucent fill against SDL's software renderer doing the same on
// the same pixels: every byte alike, alpha channel included, for corners and
// sizes between pixels and rectangles that overhang the surface.
TEST(SoftBlend, ATranslucentFillMatchesTheSoftwareRendererByteForByte) {
    constexpr int w = 61, h = 37;
    SDL_Surface* ground = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    uint32_t seed = 12345;
    for (int i = 0; i < w * h; ++i) {
        seed = seed * 1664525u + 1013904223u;
        static_cast<Uint32*>(ground->pixels)[i] = seed;
    }
    struct Case {
        SDL_FRect rect;
        SDL_Color color;
    };
    std::vector<Case> cases = {
        {{0, 0, w, h}, {0, 0, 0, 128}},               // the fade layer at half way
        {{0, 0, w, h}, {20, 24, 32, 240}},            // an advert's shade
        {{3.6f, 2.2f, 10.7f, 5.9f}, {255, 255, 255, 1}},
        {{-5.5f, -3, 20, 9.99f}, {200, 100, 50, 254}},  // over the top left
        {{50.2f, 30.8f, 40, 40}, {9, 250, 128, 77}},    // over the bottom right
        {{10, 10, 0.4f, 0.4f}, {255, 0, 0, 200}},       // smaller than a pixel
    };
    for (int a = 0; a < 256; ++a)  // every alpha, with a colour of mixed channels
        cases.push_back({{1, 1, w - 2, h - 2}, {255, 131, 7, static_cast<Uint8>(a)}});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rect.x) + "," + std::to_string(c.rect.y) + " alpha " + std::to_string(c.color.a));
        SDL_Surface* theirs = SDL_ConvertSurfaceFormat(ground, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_Surface* ours = SDL_ConvertSurfaceFormat(ground, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(theirs);
        ASSERT_NE(r, nullptr);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderFillRectF(r, &c.rect);
        SDL_RenderFlush(r);
        ASSERT_TRUE(BlendFillArgb(ours, c.rect, c.color));
        int differing = 0;
        for (int i = 0; i < w * h; ++i)
            differing += static_cast<Uint32*>(ours->pixels)[i] != static_cast<Uint32*>(theirs->pixels)[i];
        EXPECT_EQ(differing, 0);
        if (c.color.a > 0) {
            EXPECT_NE(std::memcmp(ours->pixels, ground->pixels, w * h * 4), 0) << "the fill drew nothing";
        }
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(theirs);
        SDL_FreeSurface(ours);
    }
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 24, SDL_PIXELFORMAT_RGB24);
    EXPECT_FALSE(BlendFillArgb(rgb, {0, 0, 4, 4}, {0, 0, 0, 128})) << "other formats are left to SDL";
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(ground);
}

// An opaque fill is the colour itself, as SDL's software renderer fills
// without blending: rectangles between pixels, over the edges, smaller than
// a pixel, within a clip rectangle or wholly outside it.
TEST(SoftBlend, AnOpaqueFillIsTheSoftwareRenderersUnblendedFill) {
    constexpr int w = 61, h = 37;
    struct Case {
        SDL_FRect rect;
        SDL_Rect clip;  // none where empty
    };
    const Case cases[] = {
        {{0, 0, w, h}, {}},         {{3.6f, 2.2f, 10.7f, 5.9f}, {}}, {{-5.5f, -3, 20, 9.99f}, {}},
        {{50.2f, 30.8f, 40, 40}, {}}, {{10, 10, 0.4f, 0.4f}, {}},     {{-8, 5, 100, 20}, {7, 9, 30, 11}},
        {{20, 20, 5, 5}, {0, 0, 10, 10}},
    };
    uint32_t seed = 777;
    std::vector<Uint32> ground(w * h);
    for (Uint32& px : ground) px = seed = seed * 1664525u + 1013904223u;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rect.x) + "," + std::to_string(c.rect.y) + " clip " + std::to_string(c.clip.w));
        SDL_Surface* theirs = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        std::memcpy(theirs->pixels, ground.data(), ground.size() * 4);
        std::memcpy(ours->pixels, ground.data(), ground.size() * 4);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(theirs);
        ASSERT_NE(r, nullptr);
        const SDL_Rect* clip = c.clip.w > 0 ? &c.clip : nullptr;
        SDL_RenderSetClipRect(r, clip);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 200, 17, 99, 255);
        SDL_RenderFillRectF(r, &c.rect);
        SDL_RenderFlush(r);
        SDL_SetClipRect(ours, clip);
        ASSERT_TRUE(BlendFillArgb(ours, c.rect, {200, 17, 99, 255}));
        int differing = 0;
        for (int i = 0; i < w * h; ++i)
            differing += static_cast<Uint32*>(ours->pixels)[i] != static_cast<Uint32*>(theirs->pixels)[i];
        EXPECT_EQ(differing, 0);
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(theirs);
        SDL_FreeSurface(ours);
    }
}

// The frame at one pixel a canvas unit, in the output's shape, scaled to the
// output: a square drawn at a canvas point shows at the output pixels a tap
// on that point comes from, and the frame follows a scene's change of match.
TEST_F(RendererTest, AnOutputOfAnotherSizeShowsTheFrameScaledOnceWhereTapsLand) {
    struct Case {
        int w, h;
        float match;
        int frameW, frameH;  // 0: drawn straight to the output
    };
    const Case cases[] = {
        {1080, 1920, 0, 750, 1333},  // a phone, following the width
        {744, 1324, 1, 750, 1334},   // a desktop window fitted to its display
        {1280, 1440, 1, 1186, 1334}, // full screen on a wide display, following the height
        {1500, 2668, 0, 750, 1334},  // twice the reference
        {750, 1334, 0, 0, 0},        // the reference itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        world().Clear();
        renderer_.reset();
        View::Get().SetMatch(c.match);
        renderer_ = std::make_unique<Renderer>();
        ASSERT_TRUE(renderer_->Create(nullptr, c.w, c.h));
        EXPECT_EQ(renderer_->scalesFrame(), c.frameW != 0);
        const int fw = c.frameW ? c.frameW : c.w, fh = c.frameW ? c.frameH : c.h;
        EXPECT_EQ(View::Get().screenWidth(), fw);
        EXPECT_EQ(View::Get().screenHeight(), fh);
        EXPECT_NEAR(View::Get().Scale(), 1.0f, 1e-3f) << "sprites are drawn unscaled into the frame";

        Plain({100, 100}, {1, 0, 0, 1})->node().localPosition = {150, 200, 0};
        ASSERT_TRUE(renderer_->DrawIfChanged(world()));
        EXPECT_FALSE(renderer_->DrawIfChanged(world())) << "an unchanged frame is not drawn again";
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_EQ(SDL_RenderReadPixels(renderer_->sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch), 0);
        auto outputAt = [&](Vec2 canvas) {
            // Frame pixels to output pixels, the other way round from a tap.
            const Vec2 f = View::Get().ToScreen(canvas);
            const int x = static_cast<int>(f.x * c.w / fw), y = static_cast<int>(f.y * c.h / fh);
            const Uint32 p = static_cast<Uint32*>(shot->pixels)[y * shot->pitch / 4 + x];
            return Rgb{int(p >> 16 & 0xff), int(p >> 8 & 0xff), int(p & 0xff)};
        };
        EXPECT_EQ(outputAt({150, 200}), kRed);
        EXPECT_EQ(outputAt({150 + 45, 200 - 45}), kRed);
        EXPECT_EQ(outputAt({150 + 55, 200}), kBlack);
        EXPECT_EQ(outputAt({150, 200 + 55}), kBlack);
        SDL_FreeSurface(shot);

        // A tap at an output pixel lands on the canvas point drawn there.
        const float sx = static_cast<float>(c.w) / fw, sy = static_cast<float>(c.h) / fh;
        const Vec2 drawnAt = View::Get().ToScreen({150, 200});
        const Vec2 tapped = View::Get().ToCanvas(renderer_->ToFrame({drawnAt.x * sx, drawnAt.y * sy}));
        EXPECT_NEAR(tapped.x, 150, 0.01f);
        EXPECT_NEAR(tapped.y, 200, 0.01f);
        const Vec2 corner = View::Get().ToCanvas(renderer_->ToFrame({0, 0}));
        EXPECT_NEAR(corner.x, -fw / 2.0f, 0.01f);
        EXPECT_NEAR(corner.y, fh / 2.0f, 0.01f);
    }
    // A scene that follows the height instead: the next frame takes the new shape.
    world().Clear();
    renderer_.reset();
    View::Get().SetMatch(0);
    renderer_ = std::make_unique<Renderer>();
    ASSERT_TRUE(renderer_->Create(nullptr, 1280, 1440));
    EXPECT_EQ(View::Get().screenWidth(), 750);
    EXPECT_EQ(View::Get().screenHeight(), 844);
    View::Get().SetMatch(1);
    renderer_->Draw(world());
    EXPECT_EQ(View::Get().screenWidth(), 1186);
    EXPECT_EQ(View::Get().screenHeight(), 1334);
    EXPECT_NEAR(View::Get().Scale(), 1.0f, 1e-3f);
    View::Get().SetMatch(0);
    renderer_.reset();
    renderer_ = std::make_unique<Renderer>();
    ASSERT_TRUE(renderer_->Create(nullptr, kW, kH));  // the reference screen again for the tests after
}

}  // namespace

namespace {

// Where a frame is not black, and how much of it is mostly red or green.
struct Ink {
    int x0 = kW, y0 = kH, x1 = -1, y1 = -1, red = 0, green = 0;
    int Width() const { return x1 - x0 + 1; }
    int Height() const { return y1 - y0 + 1; }
};

class TextDrawTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        std::ifstream font(std::string(ESCAPE_TEST_CONTENT) + "/Fonts/ipaexg.ttf", std::ios::binary);
        content_.Write("Fonts/ipaexg.ttf", std::string(std::istreambuf_iterator<char>(font), {}));
        Fonts::CloseAll();
    }
    void TearDown() override {
        Fonts::CloseAll();
        RendererTest::TearDown();
    }
    Text* Line(const std::string& words, float outline, float degrees) {
        Node* n = Create("Line");
        n->localRotation.z = degrees;
        auto* t = n->AddComponent<Text>();
        t->Configure({{"text", words}, {"fontSize", 60}, {"color", "#00ff00"}, {"outline", outline}, {"outlineColor", "#ff0000"}});
        return t;
    }
    Ink Drawn() {
        renderer_->Draw(world());
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_RenderReadPixels(renderer_->sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch);
        Ink ink;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const Uint32 p = static_cast<Uint32*>(shot->pixels)[y * kW + x];
                const int r = p >> 16 & 0xff, g = p >> 8 & 0xff;
                if (r < 64 && g < 64) continue;
                ink.x0 = std::min(ink.x0, x), ink.x1 = std::max(ink.x1, x);
                ink.y0 = std::min(ink.y0, y), ink.y1 = std::max(ink.y1, y);
                ink.red += r > 2 * g, ink.green += g > 2 * r;
            }
        SDL_FreeSurface(shot);
        return ink;
    }
};

TEST_F(TextDrawTest, ARimGoesRoundTheLettersAndATurnedNodeTurnsItsText) {
    Text* plain = Line("HIHIHI", 0, 0);
    const Ink bare = Drawn();
    ASSERT_GT(bare.Width(), bare.Height()) << "a line is wider than high";
    EXPECT_EQ(bare.red, 0);
    world().Destroy(&plain->node());
    Steps(1);

    Text* rimmed = Line("HIHIHI", 6, 0);
    const Ink rim = Drawn();
    EXPECT_NEAR(rim.Width(), bare.Width() + 12, 3) << "the rim adds its width on each side";
    EXPECT_NEAR(rim.Height(), bare.Height() + 12, 3);
    EXPECT_NEAR((rim.x0 + rim.x1) / 2.0, (bare.x0 + bare.x1) / 2.0, 1.5) << "round the letters, not beside them";
    EXPECT_NEAR((rim.y0 + rim.y1) / 2.0, (bare.y0 + bare.y1) / 2.0, 1.5);
    EXPECT_GT(rim.red, 0);
    EXPECT_GT(rim.green, 0) << "the letters are drawn over their rim";
    world().Destroy(&rimmed->node());
    Steps(1);

    Line("HIHIHI", 6, 90);
    const Ink turned = Drawn();
    EXPECT_NEAR(turned.Width(), rim.Height(), 3) << "a quarter turn stands the line upright";
    EXPECT_NEAR(turned.Height(), rim.Width(), 3);
    EXPECT_NEAR((turned.x0 + turned.x1) / 2.0, (rim.x0 + rim.x1) / 2.0, 2) << "about its own centre";
    EXPECT_NEAR((turned.y0 + turned.y1) / 2.0, (rim.y0 + rim.y1) / 2.0, 2);
}

TEST_F(TextDrawTest, ATextShrinksToFitItsBoxWithItsRim) {
    Text* t = Line("HIHIHI", 0, 0);
    int w = 0, h = 0;
    Fonts::Measure(t->text, 60, t->lineSpacing, w, h);
    t->box = {static_cast<float>(w), static_cast<float>(h)};
    t->minFontSize = 20;
    EXPECT_EQ(t->FittedFontSize(), 60) << "a box as large as the letters holds them";
    t->outline = 4;
    EXPECT_LT(t->FittedFontSize(), 60) << "but not with a rim round them";
    EXPECT_TRUE(t->FitsBoxAt(t->FittedFontSize()));
}

}  // namespace
