// The puzzles of rooms 8, 9 and 10: the clues drawn elsewhere, read from
// their pictures, open them when played in the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <cmath>

#include "frame/AtlasSprite.h"
#include "tests/rooms/RoomFixture.h"

namespace roomtest {
namespace {

// The memo's picture: a grid of dark cells (5.4 apart from 14.1, 43.1) whose
// missing cells are white. Read as 3 x 5 digits between the dark columns.
std::vector<int> DigitsOfTheMemo() {
    const std::string art = ArtSource("Item_Texture", "ItemGet_21");
    std::set<std::pair<int, int>> dark;
    const std::regex cell(R"re(<rect x="([\d.]+)" y="([\d.]+)" width="5.45")re");
    int columns = 0;
    for (auto it = std::sregex_iterator(art.begin(), art.end(), cell); it != std::sregex_iterator(); ++it) {
        const int c = static_cast<int>(std::lround((std::stod((*it)[1]) - 14.1) / 5.4));
        const int r = static_cast<int>(std::lround((std::stod((*it)[2]) - 43.1) / 5.4));
        dark.insert({c, r});
        columns = std::max(columns, c + 1);
    }
    const std::map<std::string, int> font = {
        {"###,#.#,#.#,#.#,###", 0}, {".#.,##.,.#.,.#.,###", 1}, {"###,..#,###,#..,###", 2}, {"###,..#,###,..#,###", 3},
        {"#.#,#.#,###,..#,..#", 4}, {"###,#..,###,..#,###", 5}, {"###,#..,###,#.#,###", 6}, {"###,..#,..#,..#,..#", 7},
        {"###,#.#,###,#.#,###", 8}, {"###,#.#,###,..#,###", 9}};
    auto white = [&](int c, int r) { return !dark.count({c, r}); };
    std::vector<int> digits;
    for (int c = 0; c < columns;) {
        bool ink = false;
        for (int r = 1; r <= 5; ++r) ink = ink || white(c, r);
        if (!ink) {
            ++c;
            continue;
        }
        int end = c;
        for (bool more = true; more && end < columns; ) {
            more = false;
            for (int r = 1; r <= 5; ++r) more = more || white(end, r);
            if (more) ++end;
        }
        std::string glyph;
        for (int r = 1; r <= 5; ++r) {
            if (r > 1) glyph += ",";
            for (int x = c; x < end; ++x) glyph += white(x, r) ? '#' : '.';
        }
        const auto found = font.find(glyph);
        digits.push_back(found == font.end() ? -1 : found->second);
        c = end;
    }
    return digits;
}

// Room 1's wall under the black light: five steps, each with a left lever
// (x 200) and a right one (x 320); the pulled one is drawn at full opacity.
std::vector<int> LeversOfTheWallMark() {
    const std::string art = ArtSource("Room1", "Shine");
    const std::regex lever(R"re(<g opacity="([\d.]+)"><rect x="(\d+)")re");
    std::vector<int> pulled;
    for (auto it = std::sregex_iterator(art.begin(), art.end(), lever); it != std::sregex_iterator(); ++it)
        if (std::stod((*it)[1]) == 1.0) pulled.push_back(std::stoi((*it)[2]) < 300 ? 1 : 2);
    return pulled;
}

// Room 7's dishes, left to right: the direction each ring points along on
// screen, 0..180 degrees (an SVG turn is clockwise).
std::vector<double> RingsOfTheDishes() {
    const std::string art = ArtSource("Room7", "TableCenterTop");
    const std::regex dish(R"re(translate\(([\d.]+) [\d.]+\) rotate\((-?[\d.]+)\))re");
    std::vector<std::pair<double, double>> dishes;
    for (auto it = std::sregex_iterator(art.begin(), art.end(), dish); it != std::sregex_iterator(); ++it)
        dishes.push_back({std::stod((*it)[1]), std::fmod(360.0 - std::stod((*it)[2]), 180.0)});
    std::sort(dishes.begin(), dishes.end());
    std::vector<double> rings;
    for (const auto& d : dishes) rings.push_back(d.second);
    return rings;
}

// Room 2's animal tanks, left to right: the notch (1 top .. 5 bottom) of the
// five on each tank's track where its green square button sits.
std::vector<int> NotchesOfTheAnimals() {
    const std::string art = ArtSource("Room2", "AnimalTanks");
    std::set<double> notchHeights;
    const std::regex notch(R"re(<path d="M [\d.]+ ([\d.]+) H [\d.]+" fill="none" stroke="#c9cfe6")re");
    for (auto it = std::sregex_iterator(art.begin(), art.end(), notch); it != std::sregex_iterator(); ++it)
        notchHeights.insert(std::stod((*it)[1]));
    const std::vector<double> heights(notchHeights.begin(), notchHeights.end());  // top first
    std::vector<std::pair<double, int>> buttons;
    const std::regex button(R"re(<rect x="([\d.]+)" y="([\d.]+)" width="16" height="16" rx="3" fill="#2ecc71")re");
    for (auto it = std::sregex_iterator(art.begin(), art.end(), button); it != std::sregex_iterator(); ++it) {
        const double y = std::stod((*it)[2]) + 8;
        int nearest = 0;
        for (size_t n = 0; n < heights.size(); ++n)
            if (std::abs(heights[n] - y) < std::abs(heights[static_cast<size_t>(nearest)] - y)) nearest = static_cast<int>(n);
        buttons.push_back({std::stod((*it)[1]), nearest + 1});
    }
    std::sort(buttons.begin(), buttons.end());
    std::vector<int> notches;
    for (const auto& b : buttons) notches.push_back(b.second);
    return heights.size() == 5 ? notches : std::vector<int>{};
}

double RingAngle(const engine::Node* dial) {
    // the dial's turn plus the 25 degrees its sprite draws the ring at
    const double a = dial->WorldMatrix().RotationDegrees() + 25.0;
    return std::fmod(std::fmod(a, 180.0) + 180.0, 180.0);
}

class UpperRoomsContentTest : public RoomTest {
protected:
    void TapTimes(const std::string& name, int times) {
        for (int i = 0; i < times; ++i) {
            Tap(name);
            Steps(4);
        }
    }
};

TEST_F(UpperRoomsContentTest, MemoReadFromItsPictureOpensTheMonitor) {
    const std::vector<int> code = DigitsOfTheMemo();
    ASSERT_EQ(code.size(), 4u);
    StartIn(8);
    gm()->ShowDetail("MonitorR8");
    UntilFadeEnds();
    LetViewStart();
    Seconds(0.35);
    for (size_t p = 0; p < code.size(); ++p) TapTimes("Panel" + std::to_string(p + 1), code[p]);
    Tap("ButtonOK");
    EXPECT_TRUE(UserData::GetFlag("MemoQuestClear")) << "the memo reads " << code[0] << code[1] << code[2] << code[3];
}

TEST_F(UpperRoomsContentTest, WallMarkReadFromItsPictureSolvesTheLevers) {
    const std::vector<int> order = LeversOfTheWallMark();
    ASSERT_EQ(order.size(), 5u);
    StartIn(10);
    OpenDetail("LeverQuest");
    for (int lever : order) TapTimes("Lever" + std::to_string(lever), 1);
    EXPECT_TRUE(UserData::GetFlag("BlackLightQuestClear"));
}

// Each dial is turned until its ring lies like the dish above it.
TEST_F(UpperRoomsContentTest, DialsTurnedLikeTheDishesOfTheDiningRoomOpenTheStand) {
    const std::vector<double> rings = RingsOfTheDishes();
    ASSERT_EQ(rings.size(), 4u);
    UserData::SetFlag("UseItemSaturn", true);
    StartIn(8);
    OpenDetail("SaturnQuest");
    for (int dial = 1; dial <= 4; ++dial) {
        const std::string name = "Dial" + std::to_string(dial);
        for (int turns = 0; turns < 4 && std::abs(RingAngle(Node(name)) - rings[dial - 1]) > 1; ++turns)
            TapTimes(name, 1);
        EXPECT_NEAR(RingAngle(Node(name)), rings[dial - 1], 1) << "no tilt of " << name << " matches its dish";
    }
    Tap("ButtonOK");
    EXPECT_TRUE(UserData::GetFlag("SaturnQuestClear"));
}

TEST_F(UpperRoomsContentTest, SlidersSetLikeTheAnimalsButtonsOpenTheBackDoor) {
    const std::vector<int> notches = NotchesOfTheAnimals();
    ASSERT_EQ(notches.size(), 4u) << "four tanks with five notches each";
    StartIn(8);
    OpenDetail("BackDoorQuest");
    for (size_t slider = 0; slider < notches.size(); ++slider)
        TapTimes("Button" + std::to_string(slider + 1), notches[slider] - 1);
    EXPECT_TRUE(UserData::GetFlag("BackDoorQuestClear"));
}

// The rocket carries room 2's capsule word in the ship's own letters, drawn
// with the very strokes of the letter sprites, left to right.
TEST_F(UpperRoomsContentTest, RocketSpellsChikyuWithTheAlphabetsOwnLetters) {
    const std::string rocket = ArtSource("Room10", "Rocket");
    size_t at = 0;
    for (const char* letter : {"CHI", "KI", "yu", "U"}) {
        const std::string sprite = ArtSource("Common_Texture", std::string("AlienLetter_") + letter);
        std::smatch strokes;
        ASSERT_TRUE(std::regex_search(sprite, strokes, std::regex("<g [^>]*>(.*)</g>"))) << letter;
        const size_t found = rocket.find(strokes[1].str(), at);
        ASSERT_NE(found, std::string::npos) << letter << " missing or out of order";
        at = found + 1;
    }
}

}  // namespace
}  // namespace roomtest
