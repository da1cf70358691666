/*
 * Fills the item-get popup and handles its actions. Opening takes the item number the play screen
 * holds, and ChangeImage then sets the name, picture and tap handler from the item table. A tap on
 * the picture flips a flag in UserData that picks between two pictures; ItemSynthesis trades the
 * shown item and the selected one for a completed item. Hide also clears the popup mark that
 * blocks the play screen's buttons.
 */
#include "play/GetItemController.h"

#include "engine/Errors.h"
#include "engine/World.h"
#include "engine/components/Button.h"
#include "frame/NodeParts.h"
#include "frame/UserData.h"
#include "play/GameManager.h"
#include "play/ItemSetting.h"

ENGINE_REGISTER_COMPONENT(GetItemController);

GetItemController::GetItemController() {
    BindOp("ItemSynthesis", [this] { ItemSynthesis(); });
}

void GetItemController::OnOpen() {
    gameManager = GameManager::FindInScene();
    if (!gameManager) throw engine::ContentError("the item-get popup is open outside the play screen");
    engine::Node* table = engine::World::Current()->FindByName("ItemSetting");
    itemSetting = table ? table->GetComponent<ItemSetting>() : nullptr;
    if (!itemSetting) throw engine::ContentError("the play screen has no item table on ItemSetting");

    itemImage = ImageOf(popupGO->Get("Item"));
    itemName = TextOf(popupGO->Get("ItemName"));
    ChangeImage(gameManager->popItemNumber);
}

void GetItemController::ChangeImage(int32_t itemNumber) {
    itemData = itemSetting->GetItemData(itemNumber);
    itemName->text = itemData.itemName;
    ItemImageChange(itemNumber);
    AddClickEvent();
}

void GetItemController::ItemImageChange(int32_t itemNumber) {
    const ItemSettingBase item = itemSetting->GetItemData(itemNumber);
    // The second picture needs both a name in the table and its flag set; with either missing the
    // first is used.
    const bool other = !item.itemGetImageOther.empty() && UserData::GetFlag(item.itemGetImageOtherFlag);
    itemImage->SetSprite(GameManager::iconAtlasSprite->GetSprite(other ? item.itemGetImageOther : item.itemGetImage));
    itemImage->SetNativeSize();
}

void GetItemController::AddClickEvent() {
    engine::Node* picture = popupGO->Get("Item");
    auto* button = picture->GetComponent<engine::Button>();
    if (!button) button = picture->AddComponent<engine::Button>();
    // The item this popup shows, not whatever the play screen shows next.
    const int32_t shown = itemData.itemNumber;
    engine::Ref<GetItemController> self(this);
    button->onClick = [self, shown] {
        if (self) self->OnClickItemImageChange(shown);
    };
}

void GetItemController::OnClickItemImageChange(int32_t itemNumber) {
    const ItemSetting* table = itemSetting.get();
    if (!table) return;
    const std::string flag = table->GetItemData(itemNumber).itemGetImageOtherFlag;
    if (flag.empty()) return;  // an item with one picture
    // Flipped before the redraw, because ItemImageChange reads the flag: false becomes true and
    // the second picture shows, and the next tap turns it back.
    UserData::SetFlag(flag, !UserData::GetFlag(flag));
    ItemImageChange(itemNumber);
}

void GetItemController::ItemSynthesis() {
    if (UserData::selectedItem != itemData.synthesisNumber) return;
    const int32_t shown = itemData.itemNumber;
    const int32_t selected = UserData::selectedItem;  // LostItem clears the selection
    const int32_t completion = itemData.completionNumber;
    GameManager* gm = gameManager.get();
    if (!gm) return;
    Hide();
    // Both parts leave before the new item comes, since GetItem stores nothing in a bag without
    // room: a full six becomes four, then five.
    gm->LostItem(shown);
    gm->LostItem(selected);
    gm->GetItem(completion, true);
    UserData::SetFlag("ItemSynthesis" + std::to_string(completion) + "Get", true);
    gm->popItemNumber = completion;
}

void GetItemController::Hide() {
    if (GameManager* gm = gameManager.get()) gm->GO->Get("TextArea")->SetActive(false);
    UserData::showPopup = false;
    PopupControllerBase::Hide();
}
