#include "play/ItemMaxController.h"

#include "engine/Errors.h"
#include "engine/World.h"
#include "engine/components/Text.h"
#include "frame/Initializer.h"

ENGINE_REGISTER_COMPONENT(ItemMaxController);

NodeMapPtr ItemMaxController::popupGO = std::make_shared<NodeMap>();

ItemMaxController::ItemMaxController() { BindOp("Hide", [this] { Hide(); }); }

engine::Task ItemMaxController::OnActiveLayout() {
    ObjectController::GetAllGameObject(&node());
    popupGO = ObjectController::ObjectGO;
    ObjectController::HideDictionary();

    auto* text = popupGO->Get("Text")->GetComponent<engine::Text>();
    if (!text) throw engine::ContentError("the bag-full popup's node Text has no text");
    text->text = Initializer::IsJapanese() ? "アイテムがいっぱいで\n入手できません"
                                           : "Items are full and can not be obtained";
    co_return;
}

void ItemMaxController::Hide() { engine::World::Current()->Destroy(&node()); }
