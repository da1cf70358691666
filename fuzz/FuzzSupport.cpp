/*
 * Gives the fuzz targets a one-time setup and a per-process scratch directory, which is emptied
 * before each input so that no files carry over from the last one.
 */
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <fstream>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace fuzz {

void Setup() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::SetLogToStderr(false);
    engine::Resources::SetContentDir(ESCAPE_FUZZ_CONTENT);
}

std::filesystem::path FreshScratch() {
    // The process id keeps fuzzers running in parallel out of each other's files.
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("escape-fuzz-" + std::to_string(getpid()));
    // With an error code remove_all does not throw; create_directories below still does.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    return dir;
}

void WriteBytes(const std::filesystem::path& file, const uint8_t* data, size_t size) {
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the target opens the file.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace fuzz
