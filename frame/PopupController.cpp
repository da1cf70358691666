/*
 * Collects a popup's nodes, sets their texts in the current language and closes the popup by
 * destroying its root.
 */
#include "frame/PopupController.h"

#include "engine/World.h"
#include "engine/components/Text.h"
#include "frame/Initializer.h"
#include "frame/NodeParts.h"

PopupControllerBase::PopupControllerBase(std::vector<LanguageText> texts) : texts_(std::move(texts)) {
    // Hide is virtual, so a press after construction reaches a derived popup's override.
    BindOp("Hide", [this] { Hide(); });
}

engine::Task PopupControllerBase::OnActiveLayout() {
    ClassNodes() = ObjectController::TakeAllGameObject(&node());
    const bool japanese = Initializer::IsJapanese();
    for (const LanguageText& text : texts_) TextOf(GO(text.node))->text = japanese ? text.japanese : text.overseas;
    OnOpen();
    co_return;
}

void PopupControllerBase::Hide() { engine::World::Current()->Destroy(&node()); }
