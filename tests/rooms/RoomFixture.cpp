/*
 * Lays the cooked files of rooms 1 to 4 into the test content once the play-screen setup has run,
 * then drives the game by taps and by direct calls to its manager. The helpers that start a room,
 * tap and settle or open a detail end with a short wait, so the next tap of a test is accepted.
 * Flags, bag slots and the selected item live in UserData, which the game and the helpers share.
 */
#include "tests/rooms/RoomFixture.h"

#include <fstream>
#include <sstream>

namespace roomtest {

namespace {
// A file that cannot be opened yields an empty string.
std::string CookedFile(const std::string& resourcePath) {
    std::ifstream in(std::string(ESCAPE_TEST_CONTENT) + "/" + resourcePath + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

void RoomTest::SetUp() {
    PlayTest::SetUp();
    for (const char* room : {"Prefabs/Room1/Room1", "Prefabs/Room2/Room2", "Prefabs/Room3/Room3", "Prefabs/Room4/Room4"})
        content_->WriteJson(room, CookedFile(room));
}

void RoomTest::StartIn(int room) {
    // The screen keeps nowRoomNumber only when IsHint is set, so both are written before it
    // starts.
    if (room != 1) {
        UserData::SetFlag("IsHint", true);
        UserData::nowRoomNumber = room;
    }
    StartPlayScreen();
    Seconds(0.35);
}

void RoomTest::Restart(int room) {
    ReopenSave();
    RestartProcess();
    MakeFadeLayer();
    Sound::Initialize();
    Initializer::language = "Japanese";
    StartIn(room);
}

void RoomTest::TapAndSettle(const std::string& name) {
    Tap(name);
    UntilFadeEnds();
    LetViewStart();
    Seconds(0.35);
}

void RoomTest::TapAndWait(const std::string& name) {
    Tap(name);
    Seconds(1.05);
}

void RoomTest::OpenDetail(const std::string& detailName) {
    gm()->ShowDetail(detailName);
    UntilFadeEnds();
    LetViewStart();
    Seconds(0.35);
}

void RoomTest::FreshSave(const std::vector<std::string>& flags) {
    UserData::DeleteAll();
    UserData::SetFlag("TutorialFinish", true);
    for (const auto& flag : flags) UserData::SetFlag(flag, true);
}

// The selection is written directly, with no tap on the slot.
void RoomTest::Select(int item) {
    gm()->GetItem(item, false);
    UserData::selectedItem = item;
}

void RoomTest::FillBag() {
    for (int item : {10, 11, 12, 13, 15, 16}) gm()->GetItem(item, false);
}

std::string RoomTest::TapText() const { return Active("TextArea") ? TextOf("NText") : ""; }

int RoomTest::RoomShown() const {
    const std::string name = ViewUnder("Room");
    // "Room3" gives 3. A bare "Room" has no digits to convert and gives 0, as does an empty layer.
    return name.rfind("Room", 0) == 0 && name.size() > 4 ? std::stoi(name.substr(4)) : 0;
}

bool RoomTest::InBag(int item) const {
    for (int slot = 1; slot <= 6; ++slot)
        if (UserData::GetItemNumber(slot) == item) return true;
    return false;
}

std::string ArtSource(const std::string& atlas, const std::string& sprite) {
    std::ifstream in(std::string(ESCAPE_TEST_SOURCE) + "/content/Images/" + atlas + "/" + sprite + ".svg");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace roomtest
