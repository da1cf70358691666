#pragma once
// Makes a node tappable at run time: gives it a hit area if it has none, adds
// the handler of the event's kind if missing, and stores the action under its
// id (a new action under the same id replaces the old one).
#include <functional>

#include "engine/Node.h"

class ClickEvent {
public:
    using Action = std::function<void()>;
    static void SetOnClickEvent(engine::Node* obj, Action action, bool enableChainClick, int32_t uniqueId);
    static void SetOnPressEvent(engine::Node* obj, Action action, bool enableChainClick, int32_t uniqueId);
    static void SetOnReleaseEvent(engine::Node* obj, Action action, bool enableChainClick, int32_t uniqueId);
    static void SetOnEnterEvent(engine::Node* obj, Action action, bool enableChainClick, int32_t uniqueId);
    static void SetOnExitEvent(engine::Node* obj, Action action, bool enableChainClick, int32_t uniqueId);
};
