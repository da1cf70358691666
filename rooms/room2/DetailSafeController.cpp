// The shelf at the back of the laboratory: the laser gun behind a glass
// door, and the 3 x 3 button panel that opens it. Solved, the panel shows
// its green grid and no longer opens the puzzle.
#include "engine/Registry.h"
#include "rooms/RoomController.h"

class DetailSafeController : public RoomController<DetailSafeController> {
    ENGINE_COMPONENT(DetailSafeController)
public:
    DetailSafeController() : RoomController(Detail()) {}

protected:
    std::vector<Tap> Taps() override {
        return {
            CloseButton(),
            {"Quest1", Open("BedQuest")},  // the puzzle replaces the shelf
            {"LaserGun", If("BedQuestClear", Take(Item::LaserGun, "GetItemLaserGun"))},
            {"Glass", Say("BedQuestClearBefore")},
        };
    }

    std::vector<FlagRule> Rules() const override {
        return {
            {.flag = "BedQuestClear", .hide = {"Glass", "Quest1"}, .show = {"Quest2"}},
            {.flag = "GetItemLaserGun", .hide = {"LaserGun"}},
        };
    }
};
ENGINE_REGISTER_COMPONENT(DetailSafeController);
