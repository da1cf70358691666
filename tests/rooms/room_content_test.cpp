// The templates and pictures of rooms 1 and 3: every view starts without a
// content error, every puzzle sprite exists, and the pictures spell the
// solutions (the clues agree with the answers).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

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

class RoomContentTest : public RoomTest {};

TEST_F(RoomContentTest, EveryViewOfRoomsOneAndThreeStartsWithoutAContentError) {
    const std::map<int, std::vector<std::string>> views = {
        {1, {"PlasticBag", "ControlPanelR1", "MarkWall"}},
        {3, {"ControlPanelR3", "MonitorR3", "ExperimentQuest", "ObjectLeft", "ObjectRight", "Showcase", "ShowcaseTop"}},
    };
    for (const auto& [room, details] : views) {
        Restart(room);
        EXPECT_EQ(RoomShown(), room);
        EXPECT_FALSE(Active("DownButton")) << "room " << room << " has no arrows";
        for (const auto& detail : details) {
            SCOPED_TRACE(detail);
            OpenDetail(detail);
            EXPECT_EQ(DetailShown(), "Detail_" + detail);
            EXPECT_TRUE(Active("DownButton"));
            EXPECT_TRUE(Active("ButtonBatsu"));
        }
    }
    EXPECT_FALSE(LogContains("frame task stopped")) << "a view's start-up hit a content error";
    EXPECT_FALSE(LogContains("spriteが見つかりません")) << "a sprite is missing";
}

TEST_F(RoomContentTest, EveryPuzzleSpriteTheRoomsLookUpExists) {
    const AtlasSprite room1("Images/Room_Texture1"), common("Images/Common_Texture");
    for (int n = 1; n <= 4; ++n)
        for (int v = 1; v <= 5; ++v) {
            const std::string name = "DetailControlPanelR1_Button" + std::to_string(n) + "_" + std::to_string(v);
            EXPECT_TRUE(room1.GetSprite(name)) << name;
        }
    for (int v = 1; v <= 9; ++v) EXPECT_TRUE(common.GetSprite("KanaPanel" + std::to_string(v))) << v;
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

}  // namespace
}  // namespace roomtest
