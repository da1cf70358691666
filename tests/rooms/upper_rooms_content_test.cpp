// The templates and pictures of rooms 8, 9 and 10: every view starts without
// a content error, and the clues drawn elsewhere, read from their pictures,
// open these rooms' puzzles when played in the game.
#include <gtest/gtest.h>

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

std::string ArtSource(const std::string& atlas, const std::string& sprite) {
    std::ifstream in(std::string(ESCAPE_TEST_SOURCE) + "/content/Images/" + atlas + "/" + sprite + ".svg");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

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

class UpperRoomsContentTest : public RoomTest {
protected:
    void TapTimes(const std::string& name, int times) {
        for (int i = 0; i < times; ++i) {
            Tap(name);
            Steps(4);
        }
    }
};

TEST_F(UpperRoomsContentTest, EveryViewOfRoomsEightToTenStartsWithoutAContentError) {
    const std::map<int, std::vector<std::string>> views = {
        {8, {"ControlPanelR8", "MonitorR8", "SaturnQuest", "BackDoorQuest"}},
        {9, {"Hangar"}},
        {10, {"LeverQuest", "PosterR10"}},
    };
    for (const auto& [room, details] : views) {
        Restart(room);
        EXPECT_EQ(RoomShown(), room);
        EXPECT_EQ(Active("DownButton"), room != 10) << "room " << room;
        for (const auto& detail : details) {
            SCOPED_TRACE(detail);
            OpenDetail(detail);
            EXPECT_EQ(DetailShown(), "Detail_" + detail);
            EXPECT_TRUE(Active("ButtonBatsu"));
        }
    }
    EXPECT_FALSE(LogContains("frame task stopped")) << "a view's start-up hit a content error";
    EXPECT_FALSE(LogContains("spriteが見つかりません")) << "a sprite is missing";
    const AtlasSprite digits("Images/Room_Texture4");
    for (int v = 0; v <= 9; ++v) EXPECT_TRUE(digits.GetSprite("DetailMonitorR8_Number" + std::to_string(v))) << v;
}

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
