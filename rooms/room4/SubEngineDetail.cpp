/*
 * Runs the slot shared by the sub-engines: a tap on Hole tries the selected item and, on success,
 * starts the glow.
 */
#include "rooms/room4/SubEngineDetail.h"

#include <algorithm>

#include "engine/Tween.h"
#include "engine/World.h"
#include "frame/UserData.h"

SubEngineDetail::SubEngineDetail(SubEngine subEngine)
    : RoomControllerBase(Detail()), subEngine_(std::move(subEngine)) {}

std::vector<SubEngineDetail::Tap> SubEngineDetail::Taps() {
    return {CloseButton(), {"Hole", [this] { PlacePlate(); }}};
}

std::vector<SubEngineDetail::FlagRule> SubEngineDetail::Rules() const {
    return {{.flag = subEngine_.flag, .show = {"StonePlate"}}};
}

void SubEngineDetail::PlacePlate() {
    // A filled slot ignores further taps, so neither text nor glow repeats.
    if (Flag(subEngine_.flag)) return;
    const auto& others = subEngine_.otherPlates;
    // Tested before ApplyItem so another slot's plate gets its own refusal: where plate is 6,
    // items 11 and 19 end here.
    if (std::find(others.begin(), others.end(), UserData::selectedItem) != others.end()) {
        ShowTapText("NotFitStonePlate");
        return;
    }
    if (ApplyItem({.item = subEngine_.plate,
                   .flag = subEngine_.flag,
                   .beforeText = "UseItemStonePlateBefore",
                   .tapText = subEngine_.text}))
        MarkShine();
}

void SubEngineDetail::MarkShine() {
    auto& tweens = engine::World::Current()->tweens();
    // Inserting the fade at 1 leaves a second's pause before the glow.
    tweens.NewSequence(&node()).Insert(1, engine::Fade(GO("PlateMarkShine"), 1, 1)).Play();
}
