// The pictures of rooms 5, 6 and 7 carry the answers of the puzzles they are
// the clues of (the bed, the planet, the plates).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "tests/rooms/RoomFixture.h"

namespace roomtest {
namespace {

double Attr(const std::string& element, const std::string& name) {
    std::smatch m;
    const std::regex re(" " + name + "=\"(-?[0-9.]+)\"");
    if (!std::regex_search(element, m, re)) return NAN;
    return std::stod(m[1]);
}

std::vector<std::string> Elements(const std::string& svg, const std::string& tag, const std::string& fill) {
    std::vector<std::string> found;
    const std::regex re("<" + tag + " [^>]*fill=\"" + fill + "\"[^>]*>");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), re); it != std::sregex_iterator(); ++it)
        found.push_back(it->str());
    return found;
}

class Rooms567ContentTest : public RoomTest {};

// Room 2's grid opens at green top left, top right, centre, bottom middle and
// bottom right (cells 1, 3, 5, 8, 9, row by row from the top left): exactly
// the quilt patches that carry a green square.
TEST_F(Rooms567ContentTest, BedQuiltMarksTheCellsOfTheLaboratorysGrid) {
    const std::string bed = ArtSource("Room6", "Bed");
    std::vector<std::string> patches = Elements(bed, "rect", "#1f8f55");
    const size_t marked = patches.size();
    for (const auto& p : Elements(bed, "rect", "#c9cfe6")) patches.push_back(p);
    ASSERT_EQ(patches.size(), 9u);
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (const auto& p : patches) {
        left = std::min(left, Attr(p, "x"));
        top = std::min(top, Attr(p, "y"));
        right = std::max(right, Attr(p, "x") + Attr(p, "width"));
        bottom = std::max(bottom, Attr(p, "y") + Attr(p, "height"));
    }
    std::set<int> cells;
    for (const auto& mark : Elements(bed, "rect", "#2ecc71")) {
        const double cx = Attr(mark, "x") + Attr(mark, "width") / 2, cy = Attr(mark, "y") + Attr(mark, "height") / 2;
        const int col = static_cast<int>(3 * (cx - left) / (right - left));
        const int row = static_cast<int>(3 * (cy - top) / (bottom - top));
        cells.insert(row * 3 + col + 1);
    }
    EXPECT_EQ(cells, (std::set<int>{1, 3, 5, 8, 9}));
    EXPECT_EQ(marked, 5u) << "a marked patch must be green too";
}

// The mystery circle's answer is U, F, O, read from the biggest crater to the
// smallest; the telescope flips the picture, so every letter is mirrored.
TEST_F(Rooms567ContentTest, PlanetSpellsUfoMirroredFromTheBiggestCraterDown) {
    const std::string planet = ArtSource("Room6", "Planet");
    std::vector<std::pair<double, std::pair<double, double>>> craters;  // r, centre
    for (const auto& c : Elements(planet, "circle", "#9a7fe0"))
        craters.push_back({Attr(c, "r"), {Attr(c, "cx"), Attr(c, "cy")}});
    ASSERT_EQ(craters.size(), 3u);
    std::sort(craters.rbegin(), craters.rend());
    EXPECT_GT(craters[0].first, craters[1].first * 1.2);
    EXPECT_GT(craters[1].first, craters[2].first * 1.2) << "the sizes must be told apart at a glance";

    const std::regex letterRe(R"re(translate\((-?[0-9.]+) (-?[0-9.]+)\) scale\(-1 1\)">[^<]*<text[^>]*>([A-Z])</text>)re");
    std::map<size_t, std::string> letterAt;
    int letters = 0;
    for (auto it = std::sregex_iterator(planet.begin(), planet.end(), letterRe); it != std::sregex_iterator(); ++it) {
        ++letters;
        const double x = std::stod((*it)[1]), y = std::stod((*it)[2]);
        for (size_t i = 0; i < craters.size(); ++i) {
            const auto [cx, cy] = craters[i].second;
            if (std::hypot(x - cx, y - cy) < craters[i].first) letterAt[i] = (*it)[3];
        }
    }
    EXPECT_EQ(letters, 3) << "every letter is drawn mirrored";
    EXPECT_EQ(letterAt[0] + letterAt[1] + letterAt[2], "UFO");
}

// The corridor's Saturn dials are set to 4, 1, 2, 3. A dial of value v turns
// its ring, drawn 25 degrees anticlockwise from level, by 20, -25, -70 or
// -115 degrees; the plates, from the left, show the rings at those angles.
TEST_F(Rooms567ContentTest, SaturnPlatesShowTheDialsOfTheCorridorFromTheLeft) {
    const std::map<int, double> dialTurn = {{1, 20}, {2, -25}, {3, -70}, {4, -115}};
    const int answer[] = {4, 1, 2, 3};
    for (const std::string sprite : {"TableCenter", "TableCenterTop"}) {
        SCOPED_TRACE(sprite);
        const std::string art = ArtSource("Room7", sprite);
        const std::regex ringRe(R"(translate\((-?[0-9.]+) (-?[0-9.]+)\) rotate\((-?[0-9.]+)\))");
        std::vector<std::pair<double, double>> rings;  // x, angle anticlockwise as seen
        for (auto it = std::sregex_iterator(art.begin(), art.end(), ringRe); it != std::sregex_iterator(); ++it)
            rings.push_back({std::stod((*it)[1]), -std::stod((*it)[3])});
        ASSERT_EQ(rings.size(), 4u);
        std::sort(rings.begin(), rings.end());
        for (int i = 0; i < 4; ++i) {
            const double expected = 25 + dialTurn.at(answer[i]);
            const double diff = std::fmod(std::fabs(rings[i].second - expected), 180.0);
            EXPECT_TRUE(diff < 1 || diff > 179) << "plate " << i + 1 << " shows " << rings[i].second
                                                << " degrees, the dial " << answer[i] << " shows " << expected;
        }
    }
}

}  // namespace
}  // namespace roomtest
