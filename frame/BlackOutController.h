#pragma once
// The one full-screen black layer of the process. ToBlack fades it in over
// 14 frames and then runs the finish action with the screen fully black;
// FromBlack holds black for 3 frames and fades out over 14. While a fade runs,
// isBlackOuting is set and guarded taps are ignored.
//
// What the finish action is about to build (its resource paths) may still be
// downloading in the browser: then the screen stays black, with the loading
// line over it, until it has arrived, and the finish action runs after that.
#include <functional>
#include <string>
#include <vector>

#include "engine/Registry.h"
#include "engine/components/Graphic.h"
#include "frame/LayoutController.h"

class BlackOutController : public engine::Component {
    ENGINE_COMPONENT(BlackOutController)
public:
    static engine::NodeHandle GO;
    static engine::Ref<engine::SpriteRenderer> SR;
    static engine::Ref<BlackOutController> blackOutController;
    static constexpr float fadeFrameCount = 14.0f;
    static bool isBlackOuting;

    void Awake() override;
    static void ToBlack(std::function<void()> finishAction, std::vector<std::string> needs = {});
    static void FromBlack();

private:
    engine::Task FadeToBlack(std::function<void()> finishAction, std::vector<std::string> needs);
    engine::Task FadeFromBlack();
    static void SetAlpha(float alpha);
};
