/*
 * Gives a node press and release feedback chosen by actionType: 0 and 2 shrink it with a sound, 1
 * tilts it, others do nothing. Awake copies the configured values into the handlers, so they must
 * be set before it runs.
 */
#include "frame/ButtonAction.h"

#include <nlohmann/json.hpp>

#include "engine/JsonFields.h"

#include "engine/Tween.h"
#include "engine/World.h"
#include "frame/ClickEvent.h"
#include "frame/Sound.h"

ENGINE_REGISTER_COMPONENT(ButtonAction);

void ButtonAction::Configure(const nlohmann::json& f) {
    actionType = engine::fields::Int(f, "actionType", actionType);
    scale = engine::fields::Float(f, "scale", scale);
    lever = engine::fields::Int(f, "lever", lever);
}

void ButtonAction::Awake() {
    engine::Node* self = &node();
    const engine::NodeHandle h = nodeHandle();
    auto scaleTo = [h](float s) {
        if (engine::Node* n = h.get()) engine::World::Current()->tweens().Play(engine::LocalScale(n, {s, s, 1}, 0.2));
    };
    if (actionType == 0 || actionType == 2) {
        // Subtracted from the normal scale: with scale 100, type 0 presses to 90; with scale 1,
        // type 2 presses to 0.9.
        const float shrink = actionType == 0 ? 10.0f : 0.1f;
        const float normal = scale;
        ClickEvent::SetOnPressEvent(self, [=] {
            Sound::PlaySE("pyoko", 1);
            scaleTo(normal - shrink);
        }, false, 0);
        ClickEvent::SetOnReleaseEvent(self, [=] { scaleTo(normal); }, false, 0);
    } else if (actionType == 1) {
        // A lever other than 1 or 2 gives no tilt on press, though release still zeroes the
        // rotation.
        const int32_t direction = lever;
        ClickEvent::SetOnPressEvent(self, [h, direction] {
            engine::Node* n = h.get();
            if (!n) return;
            if (direction == 2) n->localRotation = {0, 0, 5};
            if (direction == 1) n->localRotation = {0, 0, -5};
        }, true, 0);
        ClickEvent::SetOnReleaseEvent(self, [h] {
            if (engine::Node* n = h.get()) n->localRotation = {0, 0, 0};
        }, true, 0);
    }
}
