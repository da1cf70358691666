#include "play/ItemMaxController.h"

#include "engine/World.h"
#include "engine/components/Text.h"
#include "frame/Initializer.h"
#include "frame/NodeParts.h"

ENGINE_REGISTER_COMPONENT(ItemMaxController);

NodeMapPtr ItemMaxController::popupGO = std::make_shared<NodeMap>();

ItemMaxController::ItemMaxController() { BindOp("Hide", [this] { Hide(); }); }

engine::Task ItemMaxController::OnActiveLayout() {
    popupGO = ObjectController::TakeAllGameObject(&node());

    TextOf(popupGO->Get("Text"))->text = Initializer::IsJapanese() ? "アイテムがいっぱいで\n入手できません"
                                           : "Items are full and can not be obtained";
    co_return;
}

void ItemMaxController::Hide() { engine::World::Current()->Destroy(&node()); }
