#pragma once
// The popup that asks for a store review every third title visit. On a
// non-Japanese device it shows the overseas images.
#include <memory>

#include "engine/Registry.h"
#include "frame/AtlasSprite.h"
#include "frame/PopupController.h"
#include "frame/ObjectController.h"

class ReviewController : public PopupController<ReviewController> {
    ENGINE_COMPONENT(ReviewController)
public:
    ReviewController();

    void OnClickButtonReview();
    void OnClickButtonNotShow();
    void SetImageOverseas();

    std::unique_ptr<AtlasSprite> atlasSprite;
    static constexpr const char* kAtlasOverseas = "Images/Overseas/GameUI_Texture_OverSeas";

protected:
    void OnOpen() override;
};
