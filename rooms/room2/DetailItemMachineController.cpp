#include "rooms/room2/DetailItemMachineController.h"

#include "engine/Tween.h"
#include "engine/World.h"
#include "frame/UserData.h"
#include "play/GameManager.h"

ENGINE_REGISTER_COMPONENT(DetailItemMachineController);

namespace {
const engine::Vec3 kDoorShut{120, 120, -12};
const engine::Vec3 kDoorOpen{120, 0, -12};
}  // namespace

const DetailItemMachineController::Recipe DetailItemMachineController::key = {
    3, 4, 5, "UseItemKeyPanel", "UseItemIron", "KeyCompleted", "GetItemShowcaseKey",
    "MonitorKey", "Iron", "IronShine", "Key", "KeyShine", "GetItemIron"};
const DetailItemMachineController::Recipe DetailItemMachineController::stonePlate = {
    16, 18, 19, "UseItemStonePlatePanel", "UseItemMeteorite", "StonePlateCompleted", "GetItemStonePlate3",
    "MonitorStonePlate", "Meteorite", "MeteoriteShine", "StonePlate", "StonePlateShine", "GetItemMeteorite"};

DetailItemMachineController::DetailItemMachineController() : RoomController(Detail()) {
    BindOp("DoorOpen", [this] { DoorOpen(); });
    BindOp("DoorClose", [this] { DoorClose(); });
    BindOp("IronChange", [this] { IronChange(); });
    BindOp("MeteoriteChange", [this] { MeteoriteChange(); });
}

std::vector<DetailItemMachineController::Tap> DetailItemMachineController::Taps() {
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
        {"Iron", [this] { TakeBackMaterial(key); }},
        {"Meteorite", [this] { TakeBackMaterial(stonePlate); }},
    };
}

std::vector<DetailItemMachineController::FlagRule> DetailItemMachineController::Rules() const {
    auto openUnless = [](const std::string& taken) {
        return [taken] {
            if (!Flag(taken)) roomGO->Get("Door")->localScale = {120, 0, 1};
        };
    };
    std::vector<FlagRule> rules;
    for (const Recipe* r : {&key, &stonePlate}) {
        rules.push_back({.flag = r->cardFlag, .show = {r->monitor, "ItemPlace"}, .also = openUnless(r->takenFlag)});
        rules.push_back({.flag = r->materialFlag, .hide = {"ItemPlace"}, .show = {r->materialNode}});
        rules.push_back({.flag = r->completedFlag, .hide = {r->materialNode, r->monitor}, .show = {r->productNode}});
        rules.push_back({.flag = r->takenFlag, .hide = {r->productNode, r->materialNode}});
    }
    return rules;
}

// An interrupted transformation gives its material back; a full bag leaves
// it on the tray (see TakeBackMaterial).
void DetailItemMachineController::BeforeImages() {
    for (const Recipe* r : {&key, &stonePlate}) {
        if (!Interrupted(*r) || Flag("ItemMax")) continue;
        gameManager->GetItem(r->material, false);
        UserData::SetFlag(r->materialFlag, false);
    }
}

void DetailItemMachineController::OnClickCardWindow() {
    if (UserData::isAnimation) return;
    if (UserData::selectedItem == key.blueprint) UseItemKeyPanel();
    else if (UserData::selectedItem == stonePlate.blueprint) UseItemStonePlatePanel();
    else if (!Flag("GetItemStonePlate3")) ShowTapText("UseItemPanelBefore");
}

void DetailItemMachineController::OnClickItemPlace() {
    if (UserData::isAnimation) return;
    if (UserData::selectedItem == key.material) UseItemIron();
    else if (UserData::selectedItem == stonePlate.material) UseItemMeteorite();
}

void DetailItemMachineController::InsertCard(const Recipe& recipe) {
    if (UserData::selectedItem != recipe.blueprint) return;
    gameManager->UseItem(false);
    SetFlag(recipe.cardFlag);
    PlaySE("action");
    SetActive(recipe.monitor, true);
    SetActive("ItemPlace", true);
    Invoke("DoorOpen", 0.5);
}

void DetailItemMachineController::DoorOpen() { ScaleTo("Door", kDoorOpen, 0.5); }
void DetailItemMachineController::DoorClose() { ScaleTo("Door", kDoorShut, 0.5); }

// Only with its card in and its product not yet made: a second run would
// make a second product.
void DetailItemMachineController::PlaceMaterial(const Recipe& recipe) {
    if (UserData::selectedItem != recipe.material) return;
    if (!Flag(recipe.cardFlag) || Flag(recipe.completedFlag)) return;
    gameManager->UseItem(false);
    SetFlag(recipe.materialFlag);
    PlaySE("mono_in");
    ChangeImagesByFlag();
    UserData::isAnimation = true;
    Invoke("DoorClose", 1);
    Invoke(&recipe == &key ? "IronChange" : "MeteoriteChange", 1.5);
}

// Behind the closed door the material glows white, turns into the product,
// and the door opens on it; times from the start, 1.5 s after placing.
void DetailItemMachineController::Transform(const Recipe& recipe) {
    engine::Node* shine = GO(recipe.materialShine);
    engine::Node* material = GO(recipe.materialNode);
    engine::Node* productShine = GO(recipe.productShine);
    shine->SetActive(true);
    SetColor(recipe.materialShine, {1, 1, 1, 0});
    const Recipe* r = &recipe;
    engine::World::Current()
        ->tweens()
        .NewSequence(&node())
        .Insert(0, engine::Fade(shine, 1, 1))
        .InsertCallback(0.5,
                        [this, r] {
                            SetActive(r->productNode, true);
                            SetActive(r->productShine, true);
                        })
        .Insert(1, engine::Fade(shine, 0, 0.5))
        .Insert(1, engine::Fade(material, 0, 0.5))
        .Insert(1.5, engine::Fade(productShine, 0, 1))
        .InsertCallback(2, [this, r] { SetActive(r->monitor, false); })
        .InsertCallback(2.5,
                        [this, r] {
                            SetFlag(r->completedFlag);
                            DoorOpen();
                        })
        .InsertCallback(3, [] { UserData::isAnimation = false; })
        .Play();
}

void DetailItemMachineController::TakeProduct(const Recipe& recipe) { TakeItem(recipe.product, recipe.takenFlag); }

bool DetailItemMachineController::Interrupted(const Recipe& recipe) {
    return Flag(recipe.materialFlag) && !Flag(recipe.completedFlag);
}

void DetailItemMachineController::TakeBackMaterial(const Recipe& recipe) {
    if (UserData::isAnimation || !Interrupted(recipe)) return;
    if (RefuseWhenBagFull()) return;
    gameManager->GetItem(recipe.material, true);
    UserData::SetFlag(recipe.materialFlag, false);
    ShowTapText(recipe.materialText);
    SetActive(recipe.materialNode, false);
    SetActive("ItemPlace", true);  // the card is still in: the tray waits again
}
