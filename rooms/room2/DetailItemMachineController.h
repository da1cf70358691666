#pragma once
// The item machine of the laboratory: a blueprint card into the card window
// lights the monitor with the product's outline and opens the door over the
// tray; the material placed on the tray turns into the product behind the
// closed door (4.5 s, nothing answers meanwhile); the door opens on it.
// Two recipes: the key blueprint and the iron make the showcase key, the
// stone-plate blueprint and the meteorite the third stone plate.
//
// A game quit while the material turns is rolled back at the next opening:
// the material returns to the bag. With the bag full it stays on the tray,
// drawn as placed, and a tap on it takes it back once a slot is free.
#include <string>

#include "engine/Registry.h"
#include "rooms/RoomController.h"

class DetailItemMachineController : public RoomController<DetailItemMachineController> {
    ENGINE_COMPONENT(DetailItemMachineController)
public:
    DetailItemMachineController();

    struct Recipe {
        int32_t blueprint, material, product;
        std::string cardFlag, materialFlag, completedFlag, takenFlag;
        std::string monitor, materialNode, materialShine, productNode, productShine;
        std::string materialText;  // the text of the material taken back
    };
    static const Recipe key, stonePlate;

    void UseItemKeyPanel() { InsertCard(key); }
    void UseItemStonePlatePanel() { InsertCard(stonePlate); }
    void UseItemIron() { PlaceMaterial(key); }
    void UseItemMeteorite() { PlaceMaterial(stonePlate); }
    void IronChange() { Transform(key); }
    void MeteoriteChange() { Transform(stonePlate); }
    void GetItemShowcaseKey() { TakeProduct(key); }
    void GetItemStonePlate3() { TakeProduct(stonePlate); }
    void DoorOpen();
    void DoorClose();

protected:
    std::vector<Tap> Taps() override;
    std::vector<FlagRule> Rules() const override;
    void BeforeImages() override;

private:
    void InsertCard(const Recipe& recipe);
    void PlaceMaterial(const Recipe& recipe);
    void Transform(const Recipe& recipe);
    void TakeProduct(const Recipe& recipe);
    // The material of an interrupted transformation, still on the tray.
    static bool Interrupted(const Recipe& recipe);
    void TakeBackMaterial(const Recipe& recipe);
    void OnClickCardWindow();
    void OnClickItemPlace();
};
