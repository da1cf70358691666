// Room 1, the storage room in the basement, where a new game starts. The
// only way out is the floor warp to room 3, which lights up once the power
// is on.
#include "engine/Registry.h"
#include "rooms/RoomController.h"

class Room1Controller : public RoomController<Room1Controller> {
    ENGINE_COMPONENT(Room1Controller)
public:
    Room1Controller() : RoomController(Room()) {}

protected:
    std::vector<Tap> Taps() override {
        return {
            {"FloorSmallCircle2", Do(Go(3), Set("FirstVisitR3"), Play("door_open"))},
            {"ControlPanel", Open("ControlPanelR1")},
            {"MarkWall", Open("MarkWall")},
            {"PlasticBag", Open("PlasticBag")},
            {"WhiteCat", Say("OnClickWhiteCatR1")},
        };
    }

    std::vector<FlagRule> Rules() const override {
        return {
            {.flag = "ButtonPush", .hide = {"FloorSmallCircle1"}, .show = {"FloorSmallCircle2"}},
            {.flag = "FirstVisitR3", .hide = {"WhiteCat"}},  // the cat has moved on to room 3
        };
    }
};
ENGINE_REGISTER_COMPONENT(Room1Controller);
