/*
 * Registers script commands that act on a full-screen advert and that switch the house ad services
 * into awkward states. The closing commands check what ads::HouseAdStage is showing, then hand
 * CloseWhen a readiness test; CloseWhen returns a Result::Until whose condition does the work over
 * many polls. The tap goes through the world's input queue, as a press and a release, rather than
 * through a direct call on the stage. The stock, reward and fail commands only set state and
 * return at once.
 */
#include "app/AdCommands.h"

#include <memory>

#include "engine/Input.h"
#include "engine/World.h"
#include "engine/script/ScriptRunner.h"
#include "services/ads/AdServices.h"
#include "services/ads/HouseAdStage.h"
#include "services/ads/HouseMediationService.h"

using engine::ScriptRunner;
using Result = ScriptRunner::Result;

namespace {
ads::HouseAdStage* Stage() { return ads::HouseAdStage::Existing(); }

bool FullScreenShowing() {
    ads::HouseAdStage* stage = Stage();
    return stage && stage->fullScreenShowing();
}

bool VideoShowing() {
    ads::HouseAdStage* stage = Stage();
    return stage && stage->fullScreenShowing() && stage->fullScreenKind() == ads::FullScreenKind::RewardedVideo;
}

void TapClose(ads::HouseAdStage& stage) {
    const engine::Vec2 p = stage.CloseButtonCentre();
    engine::World::Current()->input().Queue(engine::PointerAction::Down, p);
    engine::World::Current()->input().Queue(engine::PointerAction::Up, p);
}

// Waits for `ready`, taps the close button once, then waits until the advert
// has gone.
Result CloseWhen(const ScriptRunner& runner, std::function<bool(ads::HouseAdStage&)> ready,
                 const std::string& what) {
    // The condition outlives this call and may be copied, so the flag sits behind a shared pointer
    // and every copy sees the same one.
    auto tapped = std::make_shared<bool>(false);
    // The limit is the usual wait plus the frames of a whole video, so a watch begun at the
    // video's first frame still has time to reach the end and close.
    return Result::Until(
        [ready, tapped] {
            ads::HouseAdStage* stage = Stage();
            // With no advert showing, the wait succeeds only if this command has made its tap; an
            // advert that went away by itself does not count as closed.
            if (!stage || !stage->fullScreenShowing()) return *tapped;
            if (!*tapped && ready(*stage)) {
                TapClose(*stage);
                *tapped = true;
            }
            return false;
        },
        runner.DefaultUntilFrames() + runner.FramesFor(ads::HouseAdStage::kVideoLength), what);
}

bool OnOff(const ScriptRunner::Args& a, bool& value) {
    if (a.size() != 1 || (a[0] != "on" && a[0] != "off")) return false;
    value = a[0] == "on";
    return true;
}
}  // namespace

void AddAdCommands(ScriptRunner& runner) {
    runner.Register("until ad", [&runner](const ScriptRunner::Args& a) {
        int limit = runner.DefaultUntilFrames();
        // limit starts at the default and is replaced by a parsed argument; a wait that comes out
        // at zero or below is refused.
        if (a.size() > 1 || (a.size() == 1 && (!runner.ParseWait(a[0], limit) || limit <= 0)))
            return Result::Error("usage: until ad [10s|600f] (default 10s)");
        return Result::Until(FullScreenShowing, limit, "a full-screen advert");
    });
    runner.Register("ad close", [&runner](const ScriptRunner::Args& a) {
        if (!a.empty()) return Result::Error("usage: ad close");
        if (!FullScreenShowing()) return Result::Error("no full-screen advert is on screen");
        return CloseWhen(runner, [](ads::HouseAdStage& s) { return s.closeAvailable(); }, "the advert to close");
    });
    runner.Register("ad watch", [&runner](const ScriptRunner::Args& a) {
        if (!a.empty()) return Result::Error("usage: ad watch");
        if (!VideoShowing()) return Result::Error("no rewarded video is on screen");
        return CloseWhen(runner, [](ads::HouseAdStage& s) { return s.videoFinished(); }, "the video to play to its end");
    });
    runner.Register("ad leave", [&runner](const ScriptRunner::Args& a) {
        if (!a.empty()) return Result::Error("usage: ad leave");
        if (!VideoShowing()) return Result::Error("no rewarded video is on screen");
        // This command closes a video before its end, so a finished one is refused. The readiness
        // test passed below is true at once, which puts the tap on the first poll that finds the
        // advert showing.
        if (Stage()->videoFinished()) return Result::Error("the video has already paid out");
        return CloseWhen(runner, [](ads::HouseAdStage&) { return true; }, "the video to close");
    });
    runner.Register("ad stock", [](const ScriptRunner::Args& a) {
        bool on = false;
        if (!OnOff(a, on)) return Result::Error("usage: ad stock on|off");
        // Only the house service has the stock switch used here, so with another mediation service
        // in place the cast gives null and the script gets an error instead of a silent success.
        auto* house = dynamic_cast<ads::HouseMediationService*>(&ads::AdServices::Mediation());
        if (!house) return Result::Error("the mediation service is not the house one");
        house->SetRewardedStock(on);
        return Result::Ok();
    });
    runner.Register("ad reward", [](const ScriptRunner::Args& a) {
        if (a.size() != 1 || (a[0] != "before-close" && a[0] != "after-close"))
            return Result::Error("usage: ad reward before-close|after-close");
        ads::HouseAdBehaviour::rewardAfterClose = a[0] == "after-close";
        return Result::Ok();
    });
    runner.Register("ad fail", [](const ScriptRunner::Args& a) {
        bool on = false;
        if (!OnOff(a, on)) return Result::Error("usage: ad fail on|off");
        ads::HouseAdBehaviour::failToShow = on;
        return Result::Ok();
    });
}
