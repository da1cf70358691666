// The item machine of the laboratory, shaped like a postbox. A blueprint
// card into the card window lights the monitor with the product's outline
// and rolls the door up over the tray; the material placed on the tray turns
// into the product behind the shut door (4.5 s, while nothing answers: not
// the close or down button, the card window, the tray, the door or the bag);
// the door rolls up on it; a lamp below the door is lit while it works and
// unlit when the machine is idle. Two recipes (rooms/room2/MachineRecipe.h):
// the key blueprint and the iron make the showcase key, the stone-plate
// blueprint and the meteorite the third stone plate.
//
// A game quit while the material turns is rolled back at the next opening:
// the material returns to the bag. With the bag full it stays on the tray,
// drawn as placed, and a tap on it takes it back once a slot is free; the
// card stays in, so the tray then waits for the material again.
#include "engine/Registry.h"
#include "frame/UserData.h"
#include "play/GameManager.h"
#include "rooms/RoomController.h"
#include "rooms/room2/MachineRecipe.h"

namespace {
const engine::Vec3 kDoorShut{120, 120, -12};
const engine::Vec3 kDoorOpen{120, 0, -12};
using Recipe = room2::MachineRecipe;
const Recipe& kKey = room2::kKeyRecipe;
const Recipe& kStonePlate = room2::kStonePlateRecipe;
}  // namespace

class DetailItemMachineController : public RoomController<DetailItemMachineController> {
    ENGINE_COMPONENT(DetailItemMachineController)
public:
    DetailItemMachineController() : RoomController(Detail()) {}

    void UseItemKeyPanel() { InsertCard(kKey); }
    void UseItemStonePlatePanel() { InsertCard(kStonePlate); }
    void UseItemIron() { PlaceMaterial(kKey); }
    void UseItemMeteorite() { PlaceMaterial(kStonePlate); }
    void GetItemShowcaseKey() { TakeItem(kKey.product, kKey.takenFlag); }
    void GetItemStonePlate3() { TakeItem(kStonePlate.product, kStonePlate.takenFlag); }
    void DoorOpen() { ScaleTo("Door", kDoorOpen, 0.5); }
    void DoorClose() { ScaleTo("Door", kDoorShut, 0.5); }

protected:
    std::vector<Tap> Taps() override {
        return {
            CloseButton(/*lockedByAnimation=*/true),
            {"CardWindow", [this] { OnClickCardWindow(); }},
            {"ItemPlace", [this] { OnClickItemPlace(); }},
            {"Key", [this] { GetItemShowcaseKey(); }},
            {"StonePlate", [this] { GetItemStonePlate3(); }},
            {"Door",
             [this] {
                 if (!UserData::isAnimation) ShowTapText("OnClickItemMachineDoorClose");
             }},
            {"Iron", [this] { TakeBackMaterial(kKey); }},
            {"Meteorite", [this] { TakeBackMaterial(kStonePlate); }},
        };
    }

    std::vector<FlagRule> Rules() const override {
        std::vector<FlagRule> rules;
        for (const Recipe* r : room2::kMachineRecipes) {
            // card in: lit monitor and tray, the door open until the product is taken
            rules.push_back({.flag = r->cardFlag, .show = {r->monitor, "ItemPlace"}});
            rules.push_back({.flag = r->cardFlag, .unless = r->takenFlag, .scale = {{"Door", {120, 0, 1}}}});
            rules.push_back({.flag = r->materialFlag, .hide = {"ItemPlace"}, .show = {r->materialNode}});
            rules.push_back({.flag = r->completedFlag, .hide = {r->materialNode, r->monitor}, .show = {r->productNode}});
            rules.push_back({.flag = r->takenFlag, .hide = {r->productNode, r->materialNode}});
        }
        return rules;
    }
    std::vector<std::string> UsedNodes() const override {
        return {"IronShine", "KeyShine", "MeteoriteShine", "StonePlateShine", "WorkLamp", "WorkLampOff"};
    }

    void BeforeImages() override {
        for (const Recipe* r : room2::kMachineRecipes) {
            if (!Interrupted(*r) || Flag("ItemMax")) continue;
            gameManager->GetItem(ItemNumber(r->material), false);
            UserData::SetFlag(r->materialFlag, false);
        }
    }

private:
    void OnClickCardWindow() {
        if (UserData::isAnimation) return;
        if (Selected(kKey.blueprint)) UseItemKeyPanel();
        else if (Selected(kStonePlate.blueprint)) UseItemStonePlatePanel();
        else if (!Flag("GetItemStonePlate3")) ShowTapText("UseItemPanelBefore");
    }

    void OnClickItemPlace() {
        if (UserData::isAnimation) return;
        if (Selected(kKey.material)) UseItemIron();
        else if (Selected(kStonePlate.material)) UseItemMeteorite();
    }

    void InsertCard(const Recipe& r) {
        if (!Selected(r.blueprint)) return;
        gameManager->UseItem(false);
        SetFlag(r.cardFlag);
        PlaySE("action");
        SetActive(r.monitor, true);
        SetActive("ItemPlace", true);
        Schedule({{0.5, [this] { DoorOpen(); }}});
    }

    // Only with its card in and its product not yet made: a second run would
    // make a second product.
    void PlaceMaterial(const Recipe& r) {
        if (!Selected(r.material) || !Flag(r.cardFlag) || Flag(r.completedFlag)) return;
        gameManager->UseItem(false);
        SetFlag(r.materialFlag);
        PlaySE("mono_in");
        ChangeImagesByFlag();
        Animate(Transformation(r));
    }

    // From the placing: the door shuts at 1 s; behind it the material glows
    // white and turns into the product (IronChange / MeteoriteChange, from
    // 1.5 s); the product is made at 4 s, the door opens on it, and taps are
    // free again at 4.5 s.
    std::vector<Step> Transformation(const Recipe& r) {
        return {
            {1,
             [this] {
                 DoorClose();
                 LightWorkLamp(true);  // the one sign of work while the door is shut
             }},
            {0.5,
             [this, &r] {
                 SetActive(r.materialShine, true);
                 SetColor(r.materialShine, {1, 1, 1, 0});
                 FadeTo(r.materialShine, 1, 1);
             }},
            {0.5,
             [this, &r] {
                 SetActive(r.productNode, true);
                 SetActive(r.productShine, true);
             }},
            {0.5,
             [this, &r] {
                 FadeTo(r.materialShine, 0, 0.5);
                 FadeTo(r.materialNode, 0, 0.5);
             }},
            {0.5, [this, &r] { FadeTo(r.productShine, 0, 1); }},
            {0.5, [this, &r] { SetActive(r.monitor, false); }},
            {0.5,
             [this, &r] {
                 SetFlag(r.completedFlag);
                 LightWorkLamp(false);
                 DoorOpen();
             }},
            {0.5, {}},
        };
    }

    // The lamp below the door: lit while the machine works, unlit when idle.
    void LightWorkLamp(bool on) {
        SetActive("WorkLamp", on);
        SetActive("WorkLampOff", !on);
    }

    // The material of a transformation cut short, still on the tray.
    static bool Interrupted(const Recipe& r) { return Flag(r.materialFlag) && !Flag(r.completedFlag); }

    void TakeBackMaterial(const Recipe& r) {
        if (UserData::isAnimation || !Interrupted(r) || RefuseWhenBagFull()) return;
        gameManager->GetItem(ItemNumber(r.material), true);
        UserData::SetFlag(r.materialFlag, false);
        ShowTapText(r.materialText);
        SetActive(r.materialNode, false);
        SetActive("ItemPlace", true);
    }
};
ENGINE_REGISTER_COMPONENT(DetailItemMachineController);
