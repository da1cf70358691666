// Room 3, the entrance hall: the hub of the first floor. Warp areas lead back
// to room 1 and (once powered) up to room 7; the left door opens onto room 2
// after its kana lock, the right door onto room 4.
#include "engine/Registry.h"
#include "rooms/RoomController.h"

class Room3Controller : public RoomController<Room3Controller> {
    ENGINE_COMPONENT(Room3Controller)
public:
    Room3Controller() : RoomController(Room()) {}

protected:
    std::vector<Tap> Taps() override {
        return {
            {"WarpAreaRight", Go(1)},
            {"WarpAreaLeft2", Go(7)},
            {"DoorLeft", Unless("ExperimentQuestClear", Open("ExperimentQuest"), Go(2))},
            {"DoorRight", Go(4)},
            {"ControlPanel", Open("ControlPanelR3")},
            {"ObjectLeft", Open("ObjectLeft")},
            {"ObjectRight", Open("ObjectRight")},
            {"Showcase", Open("Showcase")},
            {"WarpAreaLeft1", Say("PowerOFF")},  // no power yet
            {"WhiteCat", Say("OnClickWhiteCatR3")},
        };
    }

    std::vector<FlagRule> Rules() const override {
        return {
            {.flag = "GetItemAntenna", .hide = {"ObjectRight1"}, .show = {"ObjectRight2"}},
            // the door's lamp turns green with its kana lock open
            {.flag = "ExperimentQuestClear", .show = {"DoorLeftLampOn"}},
            // the showcase as its close-up leaves it: unlocked, then emptied
            {.flag = "UseItemShowcaseKey", .hide = {"Showcase1"}, .show = {"ShowcaseOpen"}},
            {.flag = "GetItemStonePlate", .hide = {"Showcase1", "ShowcaseOpen"}, .show = {"Showcase2"}},
            // the stone plate in room 4's left sub-engine powers the left warp
            {.flag = "UseItemStonePlate1", .hide = {"WarpAreaLeft1"}, .show = {"WarpAreaLeft2"}},
            {.flag = "FirstVisitR7", .hide = {"WhiteCat"}},
        };
    }
};
ENGINE_REGISTER_COMPONENT(Room3Controller);
