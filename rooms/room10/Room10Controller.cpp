// Room 10, the cockpit, the top of the ship: the lever console, the window
// onto space with the rocket that passes once the levers are solved (room 2's
// capsule code on its side), the meteorite that the levers bring into the
// catch tray, and the warp back down to room 7. The white cat rests here
// until room 9 has been reached.
#include "engine/Errors.h"
#include "engine/Registry.h"
#include "engine/components/Animator.h"
#include "rooms/RoomController.h"

class Room10Controller : public RoomController<Room10Controller> {
    ENGINE_COMPONENT(Room10Controller)
public:
    Room10Controller() : RoomController(Room()) {}

protected:
    std::vector<Tap> Taps() override {
        return {
            {"WarpArea", Go(7)},
            {"Monitor", Open("LeverQuest")},
            {"Meteorite2", Take(Item::Meteorite, "GetItemMeteorite")},
            {"Space", Say("OnClickSpace")},
            {"Meteorite1", Say("OnClickMeteorite")},
            {"WhiteCat", Say("OnClickWhiteCatR10")},
        };
    }
    std::vector<FlagRule> Rules() const override {
        return {
            {.flag = "BlackLightQuestClear", .hide = {"Meteorite1"}, .show = {"Meteorite2"}},
            {.flag = "GetItemMeteorite", .hide = {"Meteorite2"}, .show = {"Meteorite3"}},
            {.flag = "FirstVisitR9", .hide = {"WhiteCat"}},  // the cat has gone down to the hangar
            // the console as its close-up leaves it: the key's glass cover gone, then the key taken
            {.flag = "KeyChangeAnimation", .unless = "GetItemFloorDoorKey", .show = {"ConsoleKey"}},
            {.flag = "GetItemFloorDoorKey", .show = {"ConsoleEmpty"}},
        };
    }
    std::vector<std::string> UsedNodes() const override { return {"Rocket"}; }

    // Once the levers are solved the rocket passes the window at every visit.
    void BeforeImages() override {
        if (Flag("BlackLightQuestClear")) {
            auto* animator = GO("Rocket")->GetComponent<engine::Animator>();
            if (!animator) throw engine::ContentError("the rocket has no animation");
            animator->SetTrigger("Move");
        }
        SetFlag("FirstVisitR10");
    }
};
ENGINE_REGISTER_COMPONENT(Room10Controller);
