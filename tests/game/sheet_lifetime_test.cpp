// Sheets in memory follow what is on screen: a room's pages are let go when
// it is left and loaded again when it is entered, and a whole game through
// every room keeps the number of loaded pages small, however many rooms it
// visits. Drawn on the software renderer, as a headless run draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "tests/game/GameDriver.h"

namespace gametest {
namespace {

// The pixels of the most a view of the game shows at once: the play
// screen's page, a room's, a detail's, the bag's and a popup's (each view's
// art is on pages of its own, so none of them holds another view's).
constexpr size_t kMostViewBytes = size_t(24) << 20;

class SheetLifetimeTest : public GameDriver {
protected:
    void SetUp() override {
        GameDriver::SetUp();
        renderer_ = std::make_unique<engine::Renderer>();
        ASSERT_TRUE(renderer_->Create(nullptr, 750, 1334));
    }
    void TearDown() override {
        engine::Resources::SetSheetBudget(engine::Resources::kDefaultSheetBudget);
        GameDriver::TearDown();
        engine::Resources::ClearCache();
        renderer_.reset();
    }
    void Draw() { renderer_->Draw(world()); }
    // The log lines "sheet <page> loaded|released" since the last call.
    std::vector<std::string> SheetEvents() {
        std::vector<std::string> events;
        const auto& log = engine::LogHistory();
        for (size_t i = seen_; i < log.size(); ++i) {
            const std::string& line = log[i];
            if (line.rfind("sheet ", 0) != 0) continue;
            const size_t space = line.find(' ', 6);
            const size_t word = line.find(' ', space + 1);
            events.push_back(line.substr(0, word));
        }
        seen_ = log.size();
        return events;
    }
    static bool Has(const std::vector<std::string>& events, const std::string& e) {
        return std::find(events.begin(), events.end(), e) != events.end();
    }
    void Go(int room) {
        gm()->ChangeRoom(room);
        UntilFadeEnds();
        LetViewStart();
        Draw();
    }

    std::unique_ptr<engine::Renderer> renderer_;
    size_t seen_ = 0;
};

TEST_F(SheetLifetimeTest, ARoomsPagesGoWhenItIsLeftAndComeBackWhenItIsEntered) {
    engine::Resources::SetSheetBudget(0);  // no idle cache: the release shows at once
    StartIn(1);
    Draw();
    EXPECT_TRUE(Has(SheetEvents(), "sheet Images/Room1.qoi loaded"));
    Go(3);
    auto events = SheetEvents();
    EXPECT_TRUE(Has(events, "sheet Images/Room1.qoi released"));
    EXPECT_TRUE(Has(events, "sheet Images/Room3.qoi loaded"));
    Go(1);
    events = SheetEvents();
    EXPECT_TRUE(Has(events, "sheet Images/Room1.qoi loaded"));
    EXPECT_TRUE(Has(events, "sheet Images/Room3.qoi released"));
}

TEST_F(SheetLifetimeTest, AWholeGameKeepsFewPagesLoaded) {
    StartIn(1);
    size_t most = 0, mostBytes = 0, mostBytesEarly = 0;
    std::set<std::string> pages;
    std::set<int> rooms;
    onStepDone = [&](size_t) {
        Draw();
        rooms.insert(UserData::nowRoomNumber);
        most = std::max(most, engine::Resources::LoadedSheets());
        mostBytes = std::max(mostBytes, engine::Resources::LoadedSheetBytes());
        if (rooms.size() <= 2) mostBytesEarly = mostBytes;
        for (const auto& e : SheetEvents())
            if (e.ends_with(" loaded")) pages.insert(e);
    };
    const SolveResult r = Solve();
    ASSERT_EQ(r.kind, SolveResult::Cleared) << r.message;
    std::cout << "[ sheets ] " << pages.size() << " pages loaded over the game, at most " << most << " at once; "
              << (mostBytesEarly >> 20) << " MiB of pixels at most in the first 2 rooms, " << (mostBytes >> 20)
              << " MiB in all " << rooms.size() << "\n";
    EXPECT_GT(pages.size(), 20u) << "the game shows more pages than that";
    // What one view shows (its pages, the play screen's, the bag's) and the
    // idle cache: far fewer than the game's pages.
    EXPECT_LE(most, 16u);
    // In bytes: the budget, or what the largest view shows where that is
    // more, however many rooms were visited.
    EXPECT_LE(mostBytes, std::max(kMostViewBytes, engine::Resources::kDefaultSheetBudget));
}

}  // namespace
}  // namespace gametest
