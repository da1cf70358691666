// The layers of the source tree include only the layers below them: the
// engine nothing of the game, the runtime frame nothing above it, and so on
// up to the program. Rooms never include one another either; they meet only
// in the save data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Bottom to top; a directory may include its own layer and those before it.
const std::vector<std::string> kLayers = {"engine", "frame", "services", "play", "rooms", "hints", "screens", "app"};

int LayerOf(const std::string& dir) {
    for (size_t i = 0; i < kLayers.size(); ++i)
        if (kLayers[i] == dir) return static_cast<int>(i);
    return -1;
}

struct Include {
    std::string file;  // relative to the source root
    int line;
    std::string target;  // as written between the quotes
};

// Every quoted #include of the source files below the layer directories.
std::vector<Include> Includes(const fs::path& root) {
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Include> found;
    for (const std::string& layer : kLayers) {
        for (const auto& entry : fs::recursive_directory_iterator(root / layer)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::ifstream in(entry.path());
            int number = 0;
            for (std::string text; std::getline(in, text);) {
                ++number;
                std::smatch m;
                if (std::regex_search(text, m, include))
                    found.push_back({fs::relative(entry.path(), root).generic_string(), number, m[1]});
            }
        }
    }
    return found;
}

std::string FirstPart(const std::string& path) { return path.substr(0, path.find('/')); }

// "rooms/room4/X.cpp" -> "room4"; "" outside a room's own directory.
std::string RoomOf(const std::string& path) {
    static const std::regex room(R"(^rooms/(room[0-9]+)/)");
    std::smatch m;
    return std::regex_search(path, m, room) ? std::string(m[1]) : "";
}

TEST(LayerIncludesTest, EachLayerIncludesOnlyItselfAndTheLayersBelow) {
    const std::vector<Include> includes = Includes(ESCAPE_TEST_SOURCE);
    ASSERT_FALSE(includes.empty()) << "no sources found under " << ESCAPE_TEST_SOURCE;
    std::map<std::string, int> seen;  // each layer was looked at
    for (const Include& inc : includes) {
        const int from = LayerOf(FirstPart(inc.file));
        const int to = LayerOf(FirstPart(inc.target));
        ++seen[FirstPart(inc.file)];
        if (to < 0) continue;  // a generated header or one of the file's own folder
        EXPECT_LE(to, from) << inc.file << ":" << inc.line << " includes " << inc.target << ", which is above "
                            << FirstPart(inc.file);
        const std::string fromRoom = RoomOf(inc.file), toRoom = RoomOf(inc.target);
        EXPECT_TRUE(toRoom.empty() || fromRoom == toRoom)
            << inc.file << ":" << inc.line << " includes " << inc.target << ": rooms never include one another";
    }
    for (const std::string& layer : {"engine", "frame", "rooms"}) EXPECT_GT(seen[layer], 0) << layer;
}

}  // namespace
