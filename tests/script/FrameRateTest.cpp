// The game must not depend on its frame rate. Every script in tests/scripts/
// named NAME_framerate.script is played at 30, 60 and 144 frames a second
// (--fps); each run must pass, and all must end with the same final picture,
// pixel for pixel, and the same save.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/script/RunGame.h"
#include "tests/script/ScriptFiles.h"

namespace {

namespace fs = std::filesystem;

// Plays each frame-rate script as a separate game process at every rate and compares how the runs
// end. A run gets its own output and data directory, from which its final picture and its save are
// loaded into an End. Once all runs have succeeded, the 30 and 144 fps results are compared with
// the one at 60. The scripts are found by name when the tests are registered, so a new one needs
// no change here.
const fs::path kScripts = fs::path(ESCAPE_TEST_SOURCE) / "tests" / "scripts";
// The comparison takes 60 as its reference, so that rate must stay in the list.
constexpr int kRates[] = {30, 60, 144};
constexpr const char* kSuffix = "_framerate";

// What a run leaves behind. Pixels lie row by row without padding, so the pixel at (x, y) has the
// index y * width + x.
struct End {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // ARGB
    std::map<std::string, int64_t> save;
};

// Converts the picture to one fixed pixel format, so that equal colours give equal numbers however
// the PNG was stored. The smart pointers free both surfaces on every return.
bool LoadPixels(const fs::path& png, End& end) {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> raw(IMG_Load(png.c_str()), SDL_FreeSurface);
    if (!raw) return false;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> argb(
        SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
    if (!argb) return false;
    end.width = argb->w;
    end.height = argb->h;
    end.pixels.resize(static_cast<size_t>(argb->w) * argb->h);
    // Copied row by row because a surface's pitch may be larger than width * 4, and a single copy
    // would take the padding along as pixels.
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(&end.pixels[static_cast<size_t>(y) * argb->w], static_cast<uint8_t*>(argb->pixels) + y * argb->pitch,
                    static_cast<size_t>(argb->w) * 4);
    return true;
}

bool LoadSave(const fs::path& file, End& end) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails, and it has to be closed
        // all the same.
        sqlite3_close(db);
        return false;
    }
    sqlite3_stmt* rows = nullptr;
    // A missing table makes this fail and the save count as unreadable, while an empty table gives
    // an empty map and success.
    bool ok = sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &rows, nullptr) == SQLITE_OK;
    while (ok && sqlite3_step(rows) == SQLITE_ROW)
        end.save[reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))] = sqlite3_column_int64(rows, 1);
    // The statement goes first, since SQLite refuses to close a connection that still has one
    // open.
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return ok;
}

::testing::AssertionResult SamePicture(const End& want, const End& got) {
    // Sizes are compared first because the loop below uses the same index for both pictures.
    if (want.width != got.width || want.height != got.height)
        return ::testing::AssertionFailure() << got.width << "x" << got.height << " instead of " << want.width << "x"
                                             << want.height;
    size_t differ = 0, first = 0;
    for (size_t i = 0; i < want.pixels.size(); ++i)
        if (want.pixels[i] != got.pixels[i] && differ++ == 0) first = i;
    if (differ == 0) return ::testing::AssertionSuccess();
    char colours[64];
    std::snprintf(colours, sizeof colours, "#%08x instead of #%08x", got.pixels[first], want.pixels[first]);
    // The index is turned back into a position: with a width of 640, index 1930 is at x = 1930 %
    // 640 = 10 and y = 1930 / 640 = 3.
    return ::testing::AssertionFailure() << differ << " pixels differ; the first at (" << first % want.width << ", "
                                         << first / want.width << "): " << colours;
}

std::vector<std::string> FrameRateScripts() {
    std::vector<std::string> names;
    for (const auto& run : scripttest::FindScriptRuns(kScripts))
        if (run.name.size() > std::strlen(kSuffix) && run.name.ends_with(kSuffix)) names.push_back(run.name);
    return names;
}

class FrameRate : public ::testing::TestWithParam<std::string> {};

TEST_P(FrameRate, EndsTheSameAt30_60And144Fps) {
    const std::string name = GetParam();
    std::map<int, End> ends;
    for (int fps : kRates) {
        const fs::path out = scripttest::FreshOutputDir(name + ".fps" + std::to_string(fps));
        const fs::path data = out / "data";
        fs::create_directories(data);
        auto args = scripttest::GameArgs(kScripts / (name + ".script"), data, "final.png");
        args.insert(args.end(), {"--fps", std::to_string(fps)});
        const auto run = scripttest::RunGame(args, out, out / "stderr.txt");
        // Stops at the first failed run, so the comparison after the loop has a full result for
        // every rate.
        ASSERT_TRUE(run.Succeeded()) << "at " << fps << " fps: " << run.Outcome() << "\n" << run.output;
        End& end = ends[fps];
        ASSERT_TRUE(LoadPixels(out / "final.png", end)) << "at " << fps << " fps: no readable final.png";
        ASSERT_TRUE(LoadSave(data / "save.db", end)) << "at " << fps << " fps: no readable save";
    }
    for (int fps : {30, 144}) {
        EXPECT_TRUE(SamePicture(ends[60], ends[fps])) << "final picture at " << fps << " fps against 60 fps";
        EXPECT_EQ(ends[fps].save, ends[60].save) << "save at " << fps << " fps against 60 fps";
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, FrameRate, ::testing::ValuesIn(FrameRateScripts()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string n = info.param;
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "a-b_framerate" becomes "a_b_framerate". Two scripts whose names
                             // differ only in such signs would clash.
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

}  // namespace
