#pragma once
// The tap handlers that code attaches to room objects and page buttons. Each
// filters its events through four guards before running its actions: a 0.3 s
// blind time after the node is shown, a 1 s lock after a tap (unless quick
// repeated taps are allowed), a 3-frame lock against double events, and the
// global lock while the screen fades.
#include <functional>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Registry.h"

class ClickEventBase : public engine::Component {
public:
    // Actions by registration id, in the order of first registration.
    std::vector<std::pair<int32_t, std::function<void()>>> action;
    void SetAction(int32_t uniqueId, std::function<void()> fn);
    bool enableChainClick = false;
    bool firstClickWait = false;
    bool antiChainClick = false;
    bool antiHighSpeedClick = false;
    static constexpr double antiChainClickWait = 1.0;
    static constexpr double firstClickWaitWait = 0.3;

    void OnEnable() override;
    void OnDisable() override;
    void MainAction(const engine::PointerData& eventData);
    void OnPointer(engine::PointerEvent, const engine::PointerData& data) override { MainAction(data); }

private:
    engine::Task FirstClickWait();
    engine::Task AntiChainClick();
    engine::Task AntiHighSpeedClick();
};

#define CLICK_HANDLER(Class, Event)                                                        \
    class Class : public ClickEventBase {                                                  \
        ENGINE_COMPONENT(Class)                                                            \
    public:                                                                                \
        bool HandlesPointer(engine::PointerEvent e) const override { return e == Event; } \
    };

CLICK_HANDLER(OnPointerClickEvent, engine::PointerEvent::Click)
CLICK_HANDLER(OnPointerPressEvent, engine::PointerEvent::Press)
CLICK_HANDLER(OnPointerUpEvent, engine::PointerEvent::Release)
CLICK_HANDLER(OnPointerEnterEvent, engine::PointerEvent::Enter)
CLICK_HANDLER(OnPointerExitEvent, engine::PointerEvent::Exit)
#undef CLICK_HANDLER
