// Room 2, the laboratory: the item machine, the shelf with the bed-grid safe,
// the wagon with the iron, the big capsule and the operating table where the
// white cat's boss lies strapped. The scenery follows the other rooms: aliens
// crowd round the table after room 7's first visit (the button lies among
// them), they leave once the warm meat bun is served there (the boss is in
// the capsule then, and the white cat stands by the table), and the cat
// moves on once the laser gun has been used in room 6.
#include "engine/Registry.h"
#include "rooms/RoomController.h"
#include "rooms/room2/MachineRecipe.h"
#include "services/Analytics.h"

class Room2Controller : public RoomController<Room2Controller> {
    ENGINE_COMPONENT(Room2Controller)
public:
    Room2Controller() : RoomController(Room()) {}

    // The one room that reports its every start.
    engine::Task OnActiveLayout() override {
        Analytics::SendEvent("Room2");
        return RoomControllerBase::OnActiveLayout();
    }

protected:
    std::vector<Tap> Taps() override {
        return {
            {"Capsule2Quest", Unless("CapsuleQuestClear", Open("CapsuleQuest"))},
            {"ItemMachine", Open("ItemMachine")},
            {"Safe", Open("Safe")},
            {"Iron", Open("Tray")},  // the iron lies on the wagon's tray
            {"Button", Take(Item::Button, "GetItemButton")},
            {"Boss", Say("OnClickBoss")},
            {"InAlien", Say("OnClickInAlien")},
            {"WhiteCat", Say("OnClickWhiteCatR2")},
        };
    }

    std::vector<FlagRule> Rules() const override {
        std::vector<FlagRule> rules = {
            {.flag = "GetItemIron", .hide = {"Iron"}},
            {.flag = "FirstVisitR7", .show = {"AlienFront", "AlienBack", "InAlien", "Button"}},
            {.flag = "GetItemButton", .hide = {"Button"}},
            {.flag = "UseItemHotMeatBun",
             .hide = {"AlienFront", "AlienBack", "InAlien", "Boss"},
             .show = {"Capsule2Boss1", "WhiteCat"}},
            {.flag = "UseItemLaserGun", .hide = {"WhiteCat"}},
            {.flag = "CapsuleQuestClear", .hide = {"Capsule2Before"}, .show = {"Capsule2After"}},
            // the shelf as its close-up leaves it: the glass open on the gun, then the gun taken
            {.flag = "BedQuestClear", .hide = {"Safe1"}, .show = {"Safe2"}},
            {.flag = "GetItemLaserGun", .hide = {"Safe1", "Safe2"}, .show = {"Safe3"}},
        };
        // the item machine as its close-up leaves it
        for (const room2::MachineRecipe* r : room2::kMachineRecipes) {
            rules.push_back({.flag = r->cardFlag, .unless = r->completedFlag, .show = {r->roomMonitor}});
            rules.push_back({.flag = r->cardFlag, .unless = r->takenFlag, .show = {"MachineTray"}});
            rules.push_back({.flag = r->materialFlag, .unless = r->completedFlag, .show = {r->roomMaterial}});
            rules.push_back({.flag = r->completedFlag, .unless = r->takenFlag, .show = {r->roomProduct}});
        }
        return rules;
    }
};
ENGINE_REGISTER_COMPONENT(Room2Controller);
