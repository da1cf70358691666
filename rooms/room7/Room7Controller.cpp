// Room 7, the dining room, the hub of the second floor. No arrows: the left
// door leads to the bedroom, the right door to the corridor, the right warp
// down to the entrance hall and the left warp, once powered, up to the
// cockpit. The microwave warms the meat bun; served on the centre table, it
// brings the alien, and after the alien the white cat.
#include "engine/Registry.h"
#include "frame/UserData.h"
#include "rooms/RoomController.h"

class Room7Controller : public RoomController<Room7Controller> {
    ENGINE_COMPONENT(Room7Controller)
public:
    Room7Controller() : RoomController(Room()) {}

protected:
    std::vector<Tap> Taps() override {
        return {
            {"WarpAreaRight", Go(3)},
            {"WarpAreaLeft1", Say("PowerOFF")},  // the right sub-engine has no plate yet
            {"WarpAreaLeft2", Go(10)},
            {"DoorLeft", Go(6)},
            {"DoorRight", Go(8)},
            {"Microwave", Open("Microwave")},
            {"TableCenter", OpenTable(1)},
            {"TableLeft", OpenTable(2)},
            {"TableRight", OpenTable(3)},
            {"AlienFront", Say("OnClickAlien")},
            {"WhiteCat", Say("OnClickWhiteCatR7")},
        };
    }

    std::vector<FlagRule> Rules() const override {
        return {
            {.flag = "UseItemHotMeatBun", .hide = {"DishCenter1"}, .show = {"DishCenter2", "Alien"}},
            {.flag = "AlienCome", .hide = {"DishCenter2", "Alien"}, .show = {"DishCenter1", "WhiteCat"}},
            {.flag = "UseItemStonePlate2", .hide = {"WarpAreaLeft1"}, .show = {"WarpAreaLeft2"}},
            {.flag = "FirstVisitR10", .hide = {"WhiteCat"}},  // the cat has gone on to the cockpit
            // the microwave as its close-up shows it: its button, the warm bun until taken
            {.flag = "UseItemButton", .show = {"MicrowaveButton"}},
            {.flag = "UseItemMeatBun", .unless = "GetItemHotMeatBun", .show = {"MicrowaveMeatBun"}},
        };
    }

    void BeforeImages() override { SetFlag("FirstVisitR7"); }

    // The pictures are chosen before "AlienCome" is set, so the alien eats at
    // the table for exactly one showing of the room: the one right after the
    // bun was served.
    void AfterStartUp() override {
        if (Flag("UseItemHotMeatBun")) SetFlag("AlienCome");
    }

private:
    // One table view serves the three tables; it is told which one just before.
    Action OpenTable(int32_t tableNumber) {
        return [this, tableNumber] {
            UserData::tableNumber = tableNumber;
            ShowDetail("Table");
        };
    }
};
ENGINE_REGISTER_COMPONENT(Room7Controller);
