// The three sub-engines of the power room are one design: a slot marked
// with the outline of one stone plate's sign takes that plate, shows it and
// lets its mark glow. The other two plates do not fit; anything else (or
// nothing) reads the mark. Placed, the plate stays for good.
#include "engine/Registry.h"
#include "rooms/RoomController.h"

namespace {
struct SubEngine {
    Item plate;                      // the plate this slot takes
    std::vector<Item> otherPlates;   // the plates of the other two slots
    std::string flag;                // set once the plate is in
    std::string text;                // the text of a placed plate (its sound is "startup")
};
// the sun, powering the hall's left warp
const SubEngine kLeft{Item::StonePlate, {Item::StonePlate2, Item::StonePlate3}, "UseItemStonePlate1", "UseItemStonePlate"};
// the moon, powering the dining room's left warp
const SubEngine kRight{Item::StonePlate2, {Item::StonePlate, Item::StonePlate3}, "UseItemStonePlate2", "UseItemStonePlate"};
// the star, switching off the hangar's infrared barrier
const SubEngine kCenter{Item::StonePlate3, {Item::StonePlate, Item::StonePlate2}, "UseItemStonePlate3", "UseItemStonePlate3"};
}  // namespace

class DetailSubEngine : public RoomControllerBase {
public:
    DetailSubEngine(View view, SubEngine subEngine) : RoomControllerBase(std::move(view)), subEngine_(std::move(subEngine)) {}

    // UseItemStonePlate1, 2 or 3, after the twin.
    void UseItemStonePlate() {
        if (ApplyItem({.item = subEngine_.plate,
                       .flag = subEngine_.flag,
                       .onlyOnce = true,
                       .beforeText = "UseItemStonePlateBefore",
                       .wrongItems = subEngine_.otherPlates,
                       .wrongItemText = "NotFitStonePlate",
                       .tapText = subEngine_.text}))
            MarkShine();
    }

    // The glow over the plate's mark: a second's wait, a second's fade in.
    void MarkShine() {
        Schedule({{1, [this] { FadeTo("PlateMarkShine", 1, 1); }}});
    }

protected:
    std::vector<Tap> Taps() override { return {CloseButton(), {"Hole", [this] { UseItemStonePlate(); }}}; }
    std::vector<FlagRule> Rules() const override { return {{.flag = subEngine_.flag, .show = {"StonePlate"}}}; }
    std::vector<std::string> UsedNodes() const override { return {"PlateMarkShine"}; }

private:
    SubEngine subEngine_;
};

ROOM_CONTROLLER(DetailSubEngineLeftController, DetailSubEngine, Detail(), kLeft);
ROOM_CONTROLLER(DetailSubEngineRightController, DetailSubEngine, Detail(), kRight);
ROOM_CONTROLLER(DetailSubEngineCenterController, DetailSubEngine, Detail(), kCenter);
