// The main engine: its cover plate is held by slotted screws and hides the
// lever. Screwed shut (Lever1), screws out (Lever2), cover off with the lever
// in its clips (Lever3), lever taken (Lever4); one step per tap. Only the
// screwdriver's minus blade ("DeriverMinus" set) fits the slots.
#include "engine/Registry.h"
#include "rooms/RoomController.h"

class DetailMainEngineController : public RoomController<DetailMainEngineController> {
    ENGINE_COMPONENT(DetailMainEngineController)
public:
    DetailMainEngineController() : RoomController(Detail()) {}

    void UseItemDriverMinus() {
        ApplyItem({.item = Item::Screwdriver,
                   .flag = "UseItemDriverMinus",
                   .keepItem = true,
                   .beforeText = "UseItemDriverBefore",
                   .needs = "DeriverMinus",
                   .refusalText = "NotFitDriver",
                   .sound = "driver"});
    }

    void OnClickMainEnginePlate() {
        SetFlag("OnClickMainEnginePlate");
        ChangeImagesByFlag();
    }

    void GetItemLever() { TakeItem(Item::Lever, "GetItemLever"); }

protected:
    std::vector<Tap> Taps() override {
        return {
            CloseButton(),
            {"Lever1", [this] { UseItemDriverMinus(); }},
            {"Lever2", [this] { OnClickMainEnginePlate(); }},
            {"Lever3", [this] { GetItemLever(); }},
        };
    }

    std::vector<FlagRule> Rules() const override {
        return {
            {.flag = "UseItemDriverMinus", .hide = {"Lever1"}, .show = {"Lever2"}},
            {.flag = "OnClickMainEnginePlate", .hide = {"Lever2"}, .show = {"Lever3"}},
            {.flag = "GetItemLever", .hide = {"Lever3"}, .show = {"Lever4"}},
        };
    }
};
ENGINE_REGISTER_COMPONENT(DetailMainEngineController);
