/*
 * Attaches actions given by code to nodes. The five setters differ only in the handler type they
 * pass to one shared template, which makes sure the node has a hit area and a handler of that
 * type, then files the action there by id. One node can therefore carry handlers for several
 * events.
 */
#include "frame/ClickEvent.h"

#include "engine/Errors.h"
#include "engine/components/HitArea.h"
#include "frame/ClickEventBase.h"

namespace {
template <class Handler>
void Register(engine::Node* obj, ClickEvent::Action action, bool enableChainClick, int32_t uniqueId) {
    if (!obj) throw engine::ContentError("a tap handler for a missing node");
    if (!obj->GetComponent<engine::HitArea>()) obj->AddComponent<engine::HitArea>();
    auto* handler = obj->GetComponent<Handler>();
    if (!handler) handler = obj->AddComponent<Handler>();
    handler->SetAction(uniqueId, std::move(action));
    // The flag belongs to the handler, not to the id, so the latest registration decides it for
    // every action on that handler.
    handler->enableChainClick = enableChainClick;
}
}  // namespace

void ClickEvent::SetOnClickEvent(engine::Node* o, Action a, bool chain, int32_t id) {
    Register<OnPointerClickEvent>(o, std::move(a), chain, id);
}
void ClickEvent::SetOnPressEvent(engine::Node* o, Action a, bool chain, int32_t id) {
    Register<OnPointerPressEvent>(o, std::move(a), chain, id);
}
void ClickEvent::SetOnReleaseEvent(engine::Node* o, Action a, bool chain, int32_t id) {
    Register<OnPointerUpEvent>(o, std::move(a), chain, id);
}
void ClickEvent::SetOnEnterEvent(engine::Node* o, Action a, bool chain, int32_t id) {
    Register<OnPointerEnterEvent>(o, std::move(a), chain, id);
}
void ClickEvent::SetOnExitEvent(engine::Node* o, Action a, bool chain, int32_t id) {
    Register<OnPointerExitEvent>(o, std::move(a), chain, id);
}
