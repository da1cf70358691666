#include "app/AdCommands.h"

#include <cmath>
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
constexpr double kDefaultLimitSeconds = 10;

double StepSeconds() {
    const double dt = engine::World::Current()->clock().unscaledDeltaTime();
    return dt > 0 ? dt : 1.0 / 60.0;
}

int Frames(double seconds) { return static_cast<int>(std::ceil(seconds / StepSeconds() - 1e-6)); }

// "600f" or "10s"; false when it is neither.
bool ParseLimit(const std::string& s, int& frames) {
    if (s.size() < 2 || (s.back() != 'f' && s.back() != 's')) return false;
    try {
        size_t used = 0;
        const double v = std::stod(s.substr(0, s.size() - 1), &used);
        if (used != s.size() - 1 || !std::isfinite(v) || v <= 0 || v > 1e6) return false;
        frames = s.back() == 'f' ? static_cast<int>(v) : Frames(v);
        return frames > 0;
    } catch (...) {
        return false;
    }
}

ads::HouseAdStage* Stage() { return ads::HouseAdStage::Existing(); }

bool FullScreenShowing() {
    ads::HouseAdStage* stage = Stage();
    return stage && stage->fullScreenShowing();
}

void TapClose(ads::HouseAdStage& stage) {
    const engine::Vec2 p = stage.CloseButtonCentre();
    engine::World::Current()->input().Queue(engine::PointerAction::Down, p);
    engine::World::Current()->input().Queue(engine::PointerAction::Up, p);
}

// Waits for `ready`, taps the close button once, then waits until the advert
// has gone.
Result CloseWhen(std::function<bool(ads::HouseAdStage&)> ready, const std::string& what) {
    auto tapped = std::make_shared<bool>(false);
    return Result::Until(
        [ready, tapped] {
            ads::HouseAdStage* stage = Stage();
            if (!stage || !stage->fullScreenShowing()) return *tapped;
            if (!*tapped && ready(*stage)) {
                TapClose(*stage);
                *tapped = true;
            }
            return false;
        },
        Frames(kDefaultLimitSeconds + ads::HouseAdStage::kVideoLength), what);
}

bool OnOff(const ScriptRunner::Args& a, bool& value) {
    if (a.size() != 1 || (a[0] != "on" && a[0] != "off")) return false;
    value = a[0] == "on";
    return true;
}
}  // namespace

void AddAdCommands(ScriptRunner& runner) {
    runner.Register("until ad", [](const ScriptRunner::Args& a) {
        int limit = Frames(kDefaultLimitSeconds);
        if (a.size() > 1 || (a.size() == 1 && !ParseLimit(a[0], limit)))
            return Result::Error("usage: until ad [10s|600f] (default 10s)");
        return Result::Until(FullScreenShowing, limit, "a full-screen advert");
    });
    runner.Register("ad close", [](const ScriptRunner::Args& a) {
        if (!a.empty()) return Result::Error("usage: ad close");
        if (!FullScreenShowing()) return Result::Error("no full-screen advert is on screen");
        return CloseWhen([](ads::HouseAdStage& s) { return s.closeAvailable(); }, "the advert to close");
    });
    runner.Register("ad watch", [](const ScriptRunner::Args& a) {
        if (!a.empty()) return Result::Error("usage: ad watch");
        ads::HouseAdStage* stage = Stage();
        if (!stage || !stage->fullScreenShowing() || stage->fullScreenKind() != ads::FullScreenKind::RewardedVideo)
            return Result::Error("no rewarded video is on screen");
        return CloseWhen([](ads::HouseAdStage& s) { return s.videoFinished(); }, "the video to play to its end");
    });
    runner.Register("ad leave", [](const ScriptRunner::Args& a) {
        if (!a.empty()) return Result::Error("usage: ad leave");
        ads::HouseAdStage* stage = Stage();
        if (!stage || !stage->fullScreenShowing() || stage->fullScreenKind() != ads::FullScreenKind::RewardedVideo)
            return Result::Error("no rewarded video is on screen");
        if (stage->videoFinished()) return Result::Error("the video has already paid out");
        return CloseWhen([](ads::HouseAdStage&) { return true; }, "the video to close");
    });
    runner.Register("ad stock", [](const ScriptRunner::Args& a) {
        bool on = false;
        if (!OnOff(a, on)) return Result::Error("usage: ad stock on|off");
        auto* house = dynamic_cast<ads::HouseMediationService*>(&ads::AdServices::Mediation());
        if (!house) return Result::Error("the mediation service is not the house one");
        house->SetRewardedStock(on);
        return Result::Ok();
    });
    runner.Register("ad fail", [](const ScriptRunner::Args& a) {
        bool on = false;
        if (!OnOff(a, on)) return Result::Error("usage: ad fail on|off");
        ads::HouseAdBehaviour::failToShow = on;
        return Result::Ok();
    });
}
