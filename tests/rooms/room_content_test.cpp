// The pictures of the rooms: every puzzle sprite exists, and the pictures
// spell the solutions (the clues agree with the answers). That every view
// starts is every_view_test.cpp's.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "frame/AtlasSprite.h"
#include "tests/rooms/RoomFixture.h"

namespace roomtest {
namespace {

class RoomContentTest : public RoomTest {};

TEST_F(RoomContentTest, EveryPuzzleSpriteTheRoomsLookUpExists) {
    const AtlasSprite room1("Images/Room_Texture1"), room2("Images/Room_Texture2"), common("Images/Common_Texture");
    for (const char* name : {"DetailBedQuest_ButtonGreen", "DetailBedQuest_ButtonRed"})
        EXPECT_TRUE(room1.GetSprite(name)) << name;
    for (int v = 1; v <= 8; ++v)
        EXPECT_TRUE(room2.GetSprite("DetailMisteryCircleQuest_Panel" + std::to_string(v))) << v;
    for (int n = 1; n <= 4; ++n)
        for (int v = 1; v <= 5; ++v) {
            const std::string name = "DetailControlPanelR1_Button" + std::to_string(n) + "_" + std::to_string(v);
            EXPECT_TRUE(room1.GetSprite(name)) << name;
        }
    for (int v = 1; v <= 9; ++v) EXPECT_TRUE(common.GetSprite("KanaPanel" + std::to_string(v))) << v;
    const AtlasSprite digits("Images/Room_Texture4");
    for (int v = 0; v <= 9; ++v) EXPECT_TRUE(digits.GetSprite("DetailMonitorR8_Number" + std::to_string(v))) << v;
}

// The floor of room 1: yellow at the top, red on the right, green at the
// bottom, blue on the left; the buttons there must show that colour at the
// value the answer asks for, and value 2 a colour of no floor mark.
TEST_F(RoomContentTest, ColourButtonsShowTheFloorColoursAtTheAnswer) {
    const std::map<int, std::pair<int, std::string>> answer = {
        {1, {3, "#ffd21f"}}, {2, {1, "#ff4d4d"}}, {3, {5, "#2ecc71"}}, {4, {4, "#3b82f6"}}};
    for (const auto& [button, expected] : answer) {
        const std::string art = ArtSource("Room_Texture1", "DetailControlPanelR1_Button" + std::to_string(button) + "_" +
                                                               std::to_string(expected.first));
        EXPECT_NE(art.find(expected.second), std::string::npos) << "button " << button;
        const std::string other = ArtSource("Room_Texture1", "DetailControlPanelR1_Button" + std::to_string(button) + "_2");
        for (const auto& [b, e] : answer) EXPECT_EQ(other.find(e.second), std::string::npos) << "value 2 of button " << button;
    }
    const std::string floor = ArtSource("Room1", "Background");
    for (const auto& [button, expected] : answer) EXPECT_NE(floor.find(expected.second), std::string::npos);
}

// The kana panels spell the door's ニクキュウ (8, 6, 2, 5, 7) and the
// capsule's チキュウ (4, 2, 5, 7).
TEST_F(RoomContentTest, KanaPanelsSpellTheAnswersOfTheDoorAndTheCapsule) {
    const std::map<int, std::string> kana = {{8, "ニ"}, {6, "ク"}, {2, "キ"}, {5, "ュ"}, {7, "ウ"}, {4, "チ"}};
    for (const auto& [value, letter] : kana)
        EXPECT_NE(ArtSource("Common_Texture", "KanaPanel" + std::to_string(value)).find(">" + letter + "<"),
                  std::string::npos)
            << "value " << value << " should show " << letter;
}

// The planet of room 6 spells U F O in its craters: the circle's values 8, 3
// and 6 must show those letters, and no other value may show one of them.
TEST_F(RoomContentTest, CircleLettersSpellTheAnswerAtEightThreeSix) {
    const std::map<int, std::string> answer = {{8, "U"}, {3, "F"}, {6, "O"}};
    for (int v = 1; v <= 8; ++v) {
        const std::string art = ArtSource("Room_Texture2", "DetailMisteryCircleQuest_Panel" + std::to_string(v));
        for (const auto& [value, letter] : answer)
            EXPECT_EQ(art.find(">" + letter + "<") != std::string::npos, v == value) << "value " << v << ", " << letter;
    }
}

// The two monitors carry the same words in the same places: each alien
// letter of the hall's monitor has, in the same box of the power room's
// monitor, the katakana it stands for.
TEST_F(RoomContentTest, PowerRoomMonitorGivesTheKanaOfEveryAlienLetterInItsPlace) {
    const std::map<std::string, std::string> alphabet = {{"U", "ウ"}, {"CHI", "チ"}, {"yu", "ュ"}, {"KI", "キ"}, {"NI", "ニ"},
                                                         {"KU", "ク"}, {"MA", "マ"}, {"N", "ン"},  {"NE", "ネ"}};
    const std::regex group(R"re(<g transform="translate\(([\d.]+) ([\d.]+)\) scale\([\d.]+\)"[^>]*>(.*?)</g>)re");
    std::map<std::string, std::string> kanaOfStrokes;
    for (const auto& [letter, kana] : alphabet) {
        const std::string art = ArtSource("Common_Texture", "AlienLetter_" + letter);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(art, m, group)) << letter;
        kanaOfStrokes[m[3]] = kana;
    }
    struct Letter {
        double x, y;
        std::string kana;
    };
    std::vector<Letter> hall, power;
    const std::string r3 = ArtSource("Room3", "MonitorBig");
    for (auto it = std::sregex_iterator(r3.begin(), r3.end(), group); it != std::sregex_iterator(); ++it) {
        ASSERT_TRUE(kanaOfStrokes.count((*it)[3])) << "a letter outside the alphabet at x " << (*it)[1];
        hall.push_back({std::stod((*it)[1]), std::stod((*it)[2]), kanaOfStrokes[(*it)[3]]});
    }
    const std::regex text(R"re(<text x="([\d.]+)" y="([\d.]+)"[^>]*>([^<]+)</text>)re");
    const std::string r4 = ArtSource("Room4", "MonitorBig");
    for (auto it = std::sregex_iterator(r4.begin(), r4.end(), text); it != std::sregex_iterator(); ++it)
        power.push_back({std::stod((*it)[1]), std::stod((*it)[2]), (*it)[3]});
    ASSERT_EQ(hall.size(), 10u);
    ASSERT_EQ(power.size(), hall.size());
    for (size_t i = 0; i < hall.size(); ++i) {
        SCOPED_TRACE("letter " + std::to_string(i + 1));
        EXPECT_EQ(power[i].kana, hall[i].kana);
        // the kana's centre and baseline lie inside the alien letter's 50-unit box
        EXPECT_GT(power[i].x, hall[i].x);
        EXPECT_LT(power[i].x, hall[i].x + 50);
        EXPECT_GT(power[i].y, hall[i].y);
        EXPECT_LT(power[i].y, hall[i].y + 50);
    }
}

}  // namespace
}  // namespace roomtest
