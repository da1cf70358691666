// Screenshots: the file holds exactly the pixels, written in the background
// (its rows in stripes on several threads) it is byte for byte what the
// direct writer makes, complete once Finish returns, the last picture asked
// for a path wins, a copy of an unchanged picture is its bytes, and a write
// that fails is reported, with nothing half-written left behind.
#include "engine/PngWriter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/EngineFixture.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

constexpr int kW = 61, kH = 37;

// ARGB8888 words: a pattern that differs per picture (`seed`).
std::vector<uint32_t> Picture(uint32_t seed) {
    std::vector<uint32_t> px(static_cast<size_t>(kW) * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            px[y * kW + x] = 0xFF000000u | ((x * 4 + seed) & 0xff) << 16 | ((y * 7) & 0xff) << 8 | ((x ^ y) * seed & 0xff);
    return px;
}

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The pixels read back through SDL_image, as ARGB8888 words.
std::vector<uint32_t> ReadBack(const fs::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return {};
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    std::vector<uint32_t> px;
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        px.insert(px.end(), row, row + argb->w);
    }
    SDL_FreeSurface(argb);
    return px;
}

bool NoPartFiles(const fs::path& dir) {
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".part") return false;
    return true;
}

// Opaque noise, which hardly compresses: a stripe of it is more than the
// compressor's output takes in one go.
std::vector<uint32_t> Noise(int w, int h) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    uint32_t seed = 2024;
    for (uint32_t& p : px) p = 0xFF000000u | ((seed = seed * 1664525u + 1013904223u) >> 8);
    return px;
}

// The rows are encoded in stripes on several threads by the queue, one after
// the other by the direct writer: the same bytes, whatever the picture's
// shape, and exactly its pixels.
TEST(PngWriter, BackgroundFilesAreTheDirectWritersByteForByte) {
    enginetest::TempContent dir;
    const fs::path direct = fs::path(dir.dir()) / "direct.png", queued = fs::path(dir.dir()) / "queued.png";
    struct Shape {
        int w, h;
        std::vector<uint32_t> pixels;
    };
    const Shape shapes[] = {
        {kW, kH, Picture(3)},
        {1, 1, {0xFF123456u}},
        {5, 3, Noise(5, 3)},        // fewer rows than stripes
        {400, 800, Noise(400, 800)},  // stripes larger than one go of the compressor
    };
    for (const Shape& shape : shapes) {
        ASSERT_TRUE(WritePng(direct.string(), shape.w, shape.h, shape.pixels.data(), shape.w * 4)) << shape.w << "x" << shape.h;
        EXPECT_EQ(ReadBack(direct), shape.pixels) << shape.w << "x" << shape.h;
        PngWriteQueue queue;
        ASSERT_TRUE(queue.Write(queued.string(), shape.w, shape.h, shape.pixels));
        EXPECT_TRUE(queue.Finish().empty());
        EXPECT_EQ(queue.pending(), 0u);
        EXPECT_EQ(Bytes(queued), Bytes(direct)) << shape.w << "x" << shape.h;
    }
    EXPECT_TRUE(NoPartFiles(dir.dir()));
}

// Each picture is read into the memory the queue hands out, as the game
// reads the screen: memory still being written must never be handed out.
TEST(PngWriter, ManyPicturesAllArriveAndTheLastForAPathWins) {
    enginetest::TempContent dir;
    const fs::path root = dir.dir();
    {
        PngWriteQueue queue(2);
        for (uint32_t i = 0; i < 6; ++i) {
            std::vector<uint32_t> shot = queue.Buffer(static_cast<size_t>(kW) * kH);
            ASSERT_EQ(shot.size(), static_cast<size_t>(kW) * kH);
            const std::vector<uint32_t> picture = Picture(i);
            std::copy(picture.begin(), picture.end(), shot.begin());
            ASSERT_TRUE(queue.Write((root / ("shot" + std::to_string(i) + ".png")).string(), kW, kH, std::move(shot)));
            EXPECT_LE(queue.pending(), 2u) << "more copies of the screen held than allowed";
        }
        for (uint32_t seed : {10u, 11u, 12u}) ASSERT_TRUE(queue.Write((root / "same.png").string(), kW, kH, Picture(seed)));
    }  // the queue goes: every file is complete
    for (uint32_t i = 0; i < 6; ++i) EXPECT_EQ(ReadBack(root / ("shot" + std::to_string(i) + ".png")), Picture(i)) << i;
    EXPECT_EQ(ReadBack(root / "same.png"), Picture(12));
    EXPECT_TRUE(NoPartFiles(root));
}

TEST(PngWriter, AFileThatCannotBeWrittenIsReportedAndNothingIsLeft) {
    enginetest::TempContent dir;
    const fs::path root = dir.dir();
    PngWriteQueue queue;
    // No such folder: refused at once, nothing queued.
    EXPECT_FALSE(queue.Write((root / "no" / "such" / "shot.png").string(), kW, kH, Picture(1)));
    EXPECT_EQ(queue.pending(), 0u);
    // A folder in the file's place: found out only when the file is put there.
    fs::create_directories(root / "taken.png");
    ASSERT_TRUE(queue.Write((root / "taken.png").string(), kW, kH, Picture(1)));
    ASSERT_TRUE(queue.Write((root / "fine.png").string(), kW, kH, Picture(2)));
    EXPECT_EQ(queue.Finish(), std::vector<std::string>{(root / "taken.png").string()});
    EXPECT_TRUE(queue.Finish().empty()) << "a failure is reported once";
    EXPECT_TRUE(fs::is_directory(root / "taken.png"));
    EXPECT_EQ(ReadBack(root / "fine.png"), Picture(2));
    EXPECT_TRUE(NoPartFiles(root));
    EXPECT_FALSE(queue.Write((root / "empty.png").string(), kW, kH, {}));
}

// The game's own frame is read by the worker: each file holds the frame as
// it was when asked for, rows taken `pitch` apart, however the caller draws
// over it once ReadersDone has returned.
TEST(PngWriter, PicturesReadFromTheCallersFrameAreTheFrameWhenAsked) {
    enginetest::TempContent dir;
    const fs::path root = dir.dir();
    constexpr int kPitchWords = kW + 3;
    std::vector<uint32_t> frame(static_cast<size_t>(kPitchWords) * kH, 0xDEADBEEF);
    PngWriteQueue queue(2);
    for (uint32_t i = 0; i < 5; ++i) {
        const std::vector<uint32_t> picture = Picture(i);
        for (int y = 0; y < kH; ++y) std::copy_n(&picture[y * kW], kW, &frame[y * kPitchWords]);
        ASSERT_TRUE(queue.WriteReading((root / ("frame" + std::to_string(i) + ".png")).string(), kW, kH, frame.data(),
                                       kPitchWords * 4));
        queue.ReadersDone();
    }
    EXPECT_FALSE(queue.WriteReading((root / "no" / "such.png").string(), kW, kH, frame.data(), kPitchWords * 4));
    EXPECT_FALSE(queue.WriteReading((root / "narrow.png").string(), kW, kH, frame.data(), kW * 4 - 4));
    EXPECT_TRUE(queue.Finish().empty());
    for (uint32_t i = 0; i < 5; ++i) EXPECT_EQ(ReadBack(root / ("frame" + std::to_string(i) + ".png")), Picture(i)) << i;
    EXPECT_TRUE(NoPartFiles(root));
}

// A screen that has not changed is the last picture again: its file's bytes,
// never a picture written later under the same name, and no file when the
// picture it copies could not be written.
TEST(PngWriter, ACopyOfTheLastPictureIsItsFileByteForByte) {
    enginetest::TempContent dir;
    const fs::path root = dir.dir();
    const fs::path direct = root / "direct.png", first = root / "first.png", copy = root / "copy.png";
    ASSERT_TRUE(WritePng(direct.string(), kW, kH, Picture(1).data(), kW * 4));
    PngWriteQueue queue(2);
    ASSERT_TRUE(queue.Write(first.string(), kW, kH, Picture(1)));
    ASSERT_TRUE(queue.WriteCopy(copy.string(), first.string()));
    ASSERT_TRUE(queue.Write(first.string(), kW, kH, Picture(2))) << "the copy is read before this replaces it";
    EXPECT_TRUE(queue.WriteCopy(first.string(), first.string()));
    EXPECT_TRUE(queue.Finish().empty());
    EXPECT_EQ(Bytes(copy), Bytes(direct));
    EXPECT_EQ(ReadBack(first), Picture(2));

    fs::create_directories(root / "taken.png");
    ASSERT_TRUE(queue.Write((root / "taken.png").string(), kW, kH, Picture(3)));
    ASSERT_TRUE(queue.WriteCopy((root / "after.png").string(), (root / "taken.png").string()));
    EXPECT_EQ(queue.Finish(), (std::vector<std::string>{(root / "taken.png").string(), (root / "after.png").string()}));
    EXPECT_FALSE(fs::exists(root / "after.png"));
    EXPECT_FALSE(queue.WriteCopy((root / "no" / "such.png").string(), first.string()));
    EXPECT_TRUE(NoPartFiles(root));
}

}  // namespace
