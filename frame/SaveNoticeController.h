#pragma once
// The notice line over every screen that says when progress is not being
// saved: a write that failed (until one goes through again), a save that can
// only be read (a read-only place, another copy of the game on it, a newer
// version's file), and for a few seconds after start a save that could not
// be read at all and was kept aside for a fresh game. The texts are children
// of the notice's layout, one per case, named after it; the controller shows
// the one that applies and nothing while the game saves as it should.
#include <string>

#include "engine/Component.h"
#include "engine/Registry.h"

class SaveNoticeController : public engine::Component {
    ENGINE_COMPONENT(SaveNoticeController)
public:
    static constexpr double kSetAsideSeconds = 8.0;

    void Update() override;
    // The child to show now ("" for none).
    static std::string NoticeFor(double secondsSinceStart);

private:
    std::string shown_ = "-";  // what the children show now ("-": not set yet)
};
