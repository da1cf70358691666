// The browser test's questions to the running game: a check as a script
// would make it, and the page point of a node, where a real click then
// reaches that node (a window of another size than the game's, as a phone's
// page is).
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>

#include "app/WebProbe.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/components/HitArea.h"
#include "tests/TempDir.h"
#include "tests/engine/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

// Plays a short headless game with one tappable node, asks the probe for that node's page point,
// and sends a press and release at that point back through SDL. PushEvent is the timer callback
// that queues them; its return value of 0 stops each timer after one shot. The probe answers for
// the attached Application, so the questions about nodes belong between Attach(&app) and
// Attach(nullptr).
Uint32 PushEvent(Uint32, void* event) {
    SDL_PushEvent(static_cast<SDL_Event*>(event));
    return 0;
}

TEST(WebProbe, AClickAtTheNodesPagePointTapsItAndChecksLeaveTheGameAlone) {
    engine::SetLogToStderr(false);
    // SDL chooses its drivers from these variables when video and audio start, so they are set
    // before app.Init().
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        // Declared before app and so destroyed after it: the directory outlives the game that
        // keeps its save there.
        const testdir::TempDir temp("escape-probe");
        const fs::path& dir = temp.path();
        engine::AppOptions o;
        o.contentDir = ESCAPE_TEST_CONTENT;
        o.dataDir = dir.string();
        o.storePath = (dir / "save.db").string();
        engine::Application app(o);
        ASSERT_TRUE(app.Init());
        EXPECT_EQ(WebProbe::Where("Button"), "");
        WebProbe::Attach(&app);
        auto* button = app.world().CreateNode("Button");
        button->localPosition = {150, 200, 0};
        auto* area = button->AddComponent<engine::HitArea>();
        area->hasRect = true;
        // Position, then size: the area reaches 20 units each way from the node, which leaves room
        // for the cast to whole pixels below.
        area->rect = {-20, -20, 40, 40};
        auto* tap = button->AddComponent<enginetest::TapHandler>();

        EXPECT_EQ(WebProbe::Check("expect active Button"), "");
        EXPECT_NE(WebProbe::Check("expect active Nobody"), "");
        EXPECT_NE(WebProbe::Check("tap Button"), "") << "only checks are asked";
        EXPECT_EQ(WebProbe::Where("Nobody"), "");
        EXPECT_EQ(WebProbe::Where(WebProbe::kAdvertClose), "") << "no advert is showing";

        float x = 0, y = 0;
        ASSERT_EQ(std::sscanf(WebProbe::Where("Button").c_str(), "%f %f", &x, &y), 2);
        int w = 0, h = 0;
        SDL_GetWindowSize(app.window(), &w, &h);
        ASSERT_NE(w, 750) << "the window must differ from the game's size for the test to tell";
        SDL_Event events[3]{};
        for (int i = 0; i < 2; ++i) {
            events[i].type = i == 0 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            events[i].button.button = SDL_BUTTON_LEFT;
            events[i].button.x = static_cast<int>(x), events[i].button.y = static_cast<int>(y);
        }
        events[2].type = SDL_QUIT;
        // Press at 100 ms, release at 200, quit at 300, so Run() ends by itself. The timers keep
        // pointers into events, which must outlive Run().
        for (int i = 0; i < 3; ++i) SDL_AddTimer(100 + 100 * i, PushEvent, &events[i]);
        EXPECT_EQ(WebProbe::Time(), 0.0);
        EXPECT_EQ(app.Run(), 0);
        EXPECT_GT(WebProbe::Time(), 0.0) << "the game's clock, which ran";
        EXPECT_EQ(tap->received, (std::vector<engine::PointerEvent>{engine::PointerEvent::Click}));
        // Detached while app still lives, because the probe was given its address and the block's
        // end destroys it.
        WebProbe::Attach(nullptr);
        EXPECT_EQ(WebProbe::Check("expect active Button"), "no game");
    }
    engine::SetLogToStderr(true);
}

}  // namespace
