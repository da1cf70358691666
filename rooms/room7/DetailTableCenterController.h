#pragma once
// The dining room's tables, one view for the three (UserData::tableNumber: 1
// centre, 2 left, 3 right). The centre table's steamer takes the warm meat
// bun; its four Saturn plates are the clue of the corridor's Saturn stand.
#include "engine/Registry.h"
#include "rooms/RoomController.h"

class DetailTableCenterController : public RoomController<DetailTableCenterController> {
    ENGINE_COMPONENT(DetailTableCenterController)
public:
    DetailTableCenterController() : RoomController(Detail()) {}

    void UseItemHotMeatBun();
    void ChangeImagesByFlag() override;

protected:
    std::vector<Tap> Taps() override { return {CloseButton(), {"MeatBunCollider", [this] { UseItemHotMeatBun(); }}}; }
    std::vector<FlagRule> Rules() const override {
        return {
            {.flag = "UseItemHotMeatBun", .hide = {"MeatBunCollider"}, .show = {"MeatBun"}},
            {.flag = "AlienCome", .hide = {"MeatBun"}},  // the alien has eaten it
        };
    }
};
