// The plastic bag beside the crates: the cold meat bun lies on a tissue, and
// the battery under the tissue.
#include "engine/Registry.h"
#include "rooms/RoomController.h"

class DetailPlasticBagController : public RoomController<DetailPlasticBagController> {
    ENGINE_COMPONENT(DetailPlasticBagController)
public:
    DetailPlasticBagController() : RoomController(Detail()) {}

    void GetItemMeatBun() { TakeItem(Item::ColdMeatBun, "GetItemMeatBun"); }

    void OnClickTissue() {
        if (!Flag("GetItemMeatBun")) return;  // the meat bun still lies on it
        SetFlag("OnClickTissue");
        MoveTo("Tissue", {-115, 160, -8}, 0.5);
    }

    // A full bag is answered before the tissue is looked at.
    void GetItemBattery() {
        if (RefuseWhenBagFull()) return;
        if (!Flag("OnClickTissue")) return;
        TakeItem(Item::Battery, "GetItemBattery");
    }

protected:
    std::vector<Tap> Taps() override {
        return {
            CloseButton(),
            {"MeatBun", [this] { GetItemMeatBun(); }},
            {"Tissue", [this] { OnClickTissue(); }},
            {"Battery", [this] { GetItemBattery(); }},
        };
    }

    // The moved tissue is not saved: a reopened bag shows it in its place again.
    std::vector<FlagRule> Rules() const override {
        return {
            {.flag = "GetItemMeatBun", .hide = {"MeatBun"}},
            {.flag = "GetItemBattery", .hide = {"Battery"}},
        };
    }
};
ENGINE_REGISTER_COMPONENT(DetailPlasticBagController);
