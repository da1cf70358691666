// The locked showcase of the hall, from the front. The key from room 2's
// item machine opens it; the open case leads to the view from above.
#include "engine/Registry.h"
#include "rooms/RoomController.h"

class DetailShowcaseController : public RoomController<DetailShowcaseController> {
    ENGINE_COMPONENT(DetailShowcaseController)
public:
    DetailShowcaseController() : RoomController(Detail()) {}

protected:
    std::vector<Tap> Taps() override {
        return {
            CloseButton(),
            {"CaseOpen", Open("ShowcaseTop")},
            {"CaseKey", Use({.item = Item::ShowcaseKey,
                             .flag = "UseItemShowcaseKey",
                             .beforeText = "UseItemShowcaseKeyBefore",
                             .sound = "key_open"})},
        };
    }
    std::vector<FlagRule> Rules() const override {
        return {
            {.flag = "UseItemShowcaseKey", .hide = {"CaseKey", "CaseClose"}, .show = {"CaseOpen"}},
            {.flag = "GetItemStonePlate", .hide = {"StonePlate"}},
        };
    }
};
ENGINE_REGISTER_COMPONENT(DetailShowcaseController);
