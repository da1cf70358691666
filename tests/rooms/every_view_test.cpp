// Every room of the ship's map and every detail view found in the content
// ("Prefabs/Room<n>/Detail_*") starts without a content error, before anything
// is done and once the whole solution has been played: a new view is covered
// here as soon as its template exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "frame/UserData.h"
#include "play/ShipMap.h"
#include "tests/game/Solution.h"
#include "tests/rooms/RoomFixture.h"

namespace roomtest {
namespace {

namespace fs = std::filesystem;

// The detail views of a room, by the names ShowDetail takes.
std::vector<std::string> DetailsOf(int room) {
    std::vector<std::string> details;
    const fs::path folder = fs::path(ESCAPE_TEST_CONTENT) / "Prefabs" / ("Room" + std::to_string(room));
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() == ".json" && name.rfind("Detail_", 0) == 0) details.push_back(name.substr(7));
    }
    std::sort(details.begin(), details.end());
    return details;
}

class EveryViewTest : public RoomTest {};

TEST_F(EveryViewTest, StartsAtFirstAndOnceEverythingIsDone) {
    size_t views = 0;
    for (bool done : {false, true}) {
        if (done)
            for (const auto& step : gametest::SolutionSteps())
                if (!step.done.empty() && step.done != "GameClear") UserData::SetFlag(step.done, true);
        for (const RoomRow& room : ShipMap::Rooms()) {
            SCOPED_TRACE("room " + std::to_string(room.number) + (done ? " once everything is done" : " at first"));
            Restart(room.number);
            EXPECT_EQ(RoomShown(), room.number);
            EXPECT_EQ(Active("DownButton"), room.HasDownButton());
            for (const std::string& detail : DetailsOf(room.number)) {
                SCOPED_TRACE(detail);
                UserData::tableNumber = 1;  // the table and the hangar views show the part opened last
                UserData::hangarNumber = 1;
                OpenDetail(detail);
                EXPECT_EQ(DetailShown(), "Detail_" + detail);
                EXPECT_TRUE(Active("DownButton"));
                EXPECT_TRUE(Active("ButtonBatsu"));
                ++views;
            }
        }
    }
    EXPECT_GT(views, 0u);
    EXPECT_FALSE(LogContains("frame task stopped")) << "a view's start-up hit a content error";
    EXPECT_FALSE(LogContains("spriteが見つかりません")) << "a sprite is missing";
}

}  // namespace
}  // namespace roomtest
