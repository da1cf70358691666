// The dining room's tables, one view for the three (UserData::tableNumber: 1
// centre, 2 left, 3 right). The centre table's steamer takes the warm meat
// bun; its four Saturn plates are the clue of the corridor's Saturn stand.
#include "engine/Registry.h"
#include "frame/UserData.h"
#include "rooms/RoomController.h"

class DetailTableCenterController : public RoomController<DetailTableCenterController> {
    ENGINE_COMPONENT(DetailTableCenterController)
public:
    DetailTableCenterController() : RoomController(Detail()) {}

    // The cold bun is refused with a word and stays in the bag; any other
    // item is ignored.
    void UseItemHotMeatBun() {
        ApplyItem({.item = Item::WarmMeatBun,
                   .flag = "UseItemHotMeatBun",
                   .wrongItems = {Item::ColdMeatBun},
                   .wrongItemText = "UseItemHotMeatBunBefore",
                   .tapText = "UseItemHotMeatBun"});
    }

    // First the table asked for, then the rules.
    void ChangeImagesByFlag() override {
        static const char* const tables[] = {"Center", "Left", "Right"};
        if (UserData::tableNumber >= 1 && UserData::tableNumber <= 3) SetActive(tables[UserData::tableNumber - 1], true);
        RoomControllerBase::ChangeImagesByFlag();
    }

protected:
    std::vector<Tap> Taps() override { return {CloseButton(), {"MeatBunCollider", [this] { UseItemHotMeatBun(); }}}; }
    std::vector<FlagRule> Rules() const override {
        return {
            {.flag = "UseItemHotMeatBun", .hide = {"MeatBunCollider"}, .show = {"MeatBun"}},
            {.flag = "AlienCome", .hide = {"MeatBun"}},  // the alien has eaten it
        };
    }
    std::vector<std::string> UsedNodes() const override { return {"Center", "Left", "Right"}; }
};
ENGINE_REGISTER_COMPONENT(DetailTableCenterController);
