// Leaving out what cannot show changes no pixel: quads under later opaque
// ones, the parts of fills under them and the clear middles of sprites are
// skipped, and the frame is the same byte for byte as drawing every quad
// whole, at whole and fractional positions, scaled, mirrored and turned.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/Renderer.h"
#include "engine/components/Graphic.h"
#include "tests/engine/EngineFixture.h"

namespace {

using namespace engine;
using enginetest::EngineTest;
using enginetest::TempContent;

constexpr int kW = 750, kH = 1334;

// One sheet: "Opaque" (16×16, every texel opaque), "Frame" (24×24, a
// translucent border round a clear middle, the hole), "Soft" (16×16, half
// translucent) and "White" (plain white: a fill).
void WriteSheet(const TempContent& content) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 80, 24, 32, SDL_PIXELFORMAT_ARGB8888);
    auto put = [&](int x, int y, Uint32 argb) { static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = argb; };
    SDL_FillRect(s, nullptr, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            put(x, y, 0xFF000000u | Uint32(x * 15) << 16 | Uint32(y * 15) << 8 | 0x40);
            put(48 + x, y, Uint32((x + y) % 2 ? 0x80 : 0x30) << 24 | 0x00C08020u);
        }
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            if (x < 4 || x >= 20 || y < 4 || y >= 20) put(20 + x, y, 0xC0FF4000u | Uint32(x * 10) << 8);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) put(66 + x, y, 0xFFFFFFFFu);
    std::filesystem::create_directories(content.dir() + "/Images");
    IMG_SavePNG(s, (content.dir() + "/Images/Parts.png").c_str());
    SDL_FreeSurface(s);
    content.Write("Images/Parts.json", R"({"pages": ["Parts.png"], "sprites": [
        {"name": "Opaque", "x": 0, "y": 0, "w": 16, "h": 16, "opaque": true},
        {"name": "Frame", "x": 20, "y": 0, "w": 24, "h": 24, "hole": [4, 4, 16, 16]},
        {"name": "Soft", "x": 48, "y": 0, "w": 16, "h": 16},
        {"name": "White", "x": 66, "y": 0, "w": 4, "h": 4, "solid": true}]})");
}

class HiddenQuadsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        WriteSheet(content_);
        UseContent(content_);
        renderer_ = std::make_unique<Renderer>();
        ASSERT_TRUE(renderer_->Create(nullptr, kW, kH));
        View::Get().SetMatch(0);
    }
    void TearDown() override {
        world().Clear();
        Resources::ClearCache();
        renderer_.reset();
        EngineTest::TearDown();
    }
    Image* Add(const char* sprite, Vec3 pos, Vec3 scale, Color color = {1, 1, 1, 1}, float degrees = 0) {
        Node* n = Create(sprite);
        n->localPosition = pos;
        n->localScale = scale;
        n->localRotation.z = degrees;
        auto* image = n->AddComponent<Image>();
        if (std::string(sprite) != "Plain") image->SetSprite(Resources::LoadSprite("Images/Parts", sprite));
        image->color = color;
        return image;
    }
    Image* Plain(Vec3 pos, Vec2 size, Color color) {
        Image* image = Add("Plain", pos, {1, 1, 1}, color);
        image->hasSize = true;
        image->size = size;
        return image;
    }
    std::vector<Uint32> Frame(bool skip) {
        renderer_->SetSkipHidden(skip);
        renderer_->Draw(world());
        std::vector<Uint32> px(static_cast<size_t>(kW) * kH);
        SDL_RenderReadPixels(renderer_->sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), kW * 4);
        return px;
    }
    // Draws the world both ways: the same bytes, and how many quads each drew.
    void ExpectSameFrame(size_t& skipped, size_t& whole) {
        const auto a = Frame(true);
        skipped = renderer_->quadsDrawn();
        const auto b = Frame(false);
        whole = renderer_->quadsDrawn();
        size_t differ = 0, first = 0;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i] && differ++ == 0) first = i;
        EXPECT_EQ(differ, 0u) << "first at " << first % kW << "," << first / kW;
    }

    TempContent content_;
    std::unique_ptr<Renderer> renderer_;
};

TEST_F(HiddenQuadsTest, TheFrameIsTheSameAsDrawingEveryQuadWhole) {
    const struct {
        const char* what;
        float x, y, scale;
        float degrees;
    } placements[] = {
        {"whole pixels", 0, 0, 1, 0},     {"fractions of a pixel", 0.3f, -0.6f, 1, 0},
        {"scaled up", 0.25f, 0.5f, 2.5f, 0}, {"scaled down", 0, 0.4f, 0.7f, 0},
        {"mirrored", 0, 0, -1, 0},     {"turned", 0, 0, 1, 30},
    };
    for (const auto& p : placements) {
        SCOPED_TRACE(p.what);
        const Vec3 s{p.scale * 10, std::fabs(p.scale) * 10, 1};
        Plain({0, 0, 0}, {3000, 3000}, {0.1f, 0.2f, 0.5f, 1});    // a backdrop
        Plain({p.x - 200, p.y, 0}, {301.5f, 200.25f}, {1, 0.5f, 0, 0.6f});  // a shade, partly covered
        Add("Soft", {p.x - 100, p.y + 40, 0}, s);                 // under the opaque one
        Add("Soft", {p.x - 300, p.y + 300, 0}, s, {1, 1, 1, 1}, p.degrees);  // beside everything
        Add("Opaque", {p.x - 90, p.y + 30, 0}, s, {1, 1, 1, 1}, p.degrees);
        Add("Frame", {p.x + 150, p.y - 200, 0}, s);               // its middle shows what is under it
        Add("Opaque", {p.x + 150, p.y - 200, 0}, {4, 4, 1});
        Add("Frame", {p.x + 250, p.y - 400, 0}, {p.scale, std::fabs(p.scale), 1});  // texel for pixel at 1
        Plain({p.x + 250, p.y - 400, 0}, {10, 10}, {0, 1, 1, 1});
        Add("White", {p.x + 200, p.y + 400, 0}, {40, 20, 1}, {0.2f, 0.9f, 0.3f, 1});  // a solid sprite: a fill
        Add("Opaque", {p.x + 200, p.y + 400, 0}, {3, 3, 1}, {0.5f, 0.5f, 1, 1});     // tinted, still opaque
        Add("Opaque", {p.x + 300, p.y + 500, 0}, {3, 3, 1}, {1, 1, 1, 0.5f});        // see-through: hides nothing
        size_t skipped = 0, whole = 0;
        ExpectSameFrame(skipped, whole);
        world().Clear();
    }
}

TEST_F(HiddenQuadsTest, WhatIsHiddenIsLeftOut) {
    Plain({0, 0, 0}, {3000, 3000}, {0.1f, 0.2f, 0.5f, 1});
    Add("Soft", {10, 10, 0}, {10, 10, 1});
    Plain({20, 20, 0}, {50, 50}, {1, 0, 0, 0.5f});
    Add("Opaque", {0, 0, 0}, {20, 20, 1});  // 320 px square over both
    size_t skipped = 0, whole = 0;
    ExpectSameFrame(skipped, whole);
    EXPECT_EQ(whole, 4u);
    EXPECT_EQ(skipped, 5u) << "the backdrop in the four parts round the square, and the square";

    world().Clear();
    Add("Frame", {0, 0, 0}, {1, 1, 1});
    ExpectSameFrame(skipped, whole);
    EXPECT_EQ(whole, 1u);
    EXPECT_EQ(skipped, 4u) << "the frame's four sides, not its middle";
}

}  // namespace
