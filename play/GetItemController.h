#pragma once
// The item-get popup: the picture and name of an item, opened when an item is
// obtained or when the selected bag slot is tapped again. Tapping the
// picture of an item with two (the screwdriver's blades, by the item table)
// switches between them.
#include <cstdint>

#include "engine/Registry.h"
#include "engine/components/Graphic.h"
#include "engine/components/Text.h"
#include "frame/PopupController.h"
#include "frame/ObjectController.h"
#include "play/ItemSettingBase.h"

class GameManager;
class ItemSetting;

class GetItemController : public PopupController<GetItemController> {
    ENGINE_COMPONENT(GetItemController)
public:
    GetItemController();
    engine::Ref<GameManager> gameManager;
    engine::Ref<ItemSetting> itemSetting;
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Text> itemName;
    ItemSettingBase itemData;  // the item shown

    void ChangeImage(int32_t itemNumber);
    void ItemImageChange(int32_t itemNumber);
    void AddClickEvent();
    void OnClickItemImageChange(int32_t itemNumber);
    void ItemSynthesis();
    void Hide() override;

protected:
    void OnOpen() override;
};
