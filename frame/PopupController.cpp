/*
 * Runs a popup from its first texts to its destruction; the order matters, as GO finds the nodes
 * only after ClassNodes is filled.
 */
#include "frame/PopupController.h"

#include "engine/World.h"
#include "engine/components/Text.h"
#include "frame/Texts.h"
#include "frame/NodeParts.h"

PopupControllerBase::PopupControllerBase(std::vector<LanguageText> texts) : texts_(std::move(texts)) {
    // The call is virtual, so the bound operation reaches an overriding Hide.
    BindOp("Hide", [this] { Hide(); });
}

engine::Task PopupControllerBase::OnActiveLayout() {
    ClassNodes() = ObjectController::TakeAllGameObject(&node());
    for (const LanguageText& text : texts_) TextOf(GO(text.node))->text = Texts::Get(text.key);
    OnOpen();
    co_return;
}

void PopupControllerBase::Hide() { engine::World::Current()->Destroy(&node()); }
