#pragma once
// The popup that asks for a store review every third title visit. On a
// non-Japanese device it shows the English text and the overseas images.
#include <memory>

#include "engine/Registry.h"
#include "frame/AtlasSprite.h"
#include "frame/LayoutController.h"
#include "frame/ObjectController.h"

class ReviewController : public LayoutController {
    ENGINE_COMPONENT(ReviewController)
public:
    ReviewController();
    engine::Task OnActiveLayout() override;

    void OnClickButtonReview();
    void OnClickButtonNotShow();
    void Hide();
    void SetImageOverseas();

    static NodeMapPtr popupGO;
    std::unique_ptr<AtlasSprite> atlasSprite;
    static constexpr const char* kAtlasOverseas = "Images/Overseas/GameUI_Texture_OverSeas";
    static constexpr const char* kTextJapanese = "今後も楽しいアプリを\n提供していく為、\nアプリの評価をお願いします";
    static constexpr const char* kTextOverseas = "Please give me a rating";
};
