#pragma once
// The popup that asks for a store review every third title visit. On a
// non-Japanese device it shows the English text and the overseas images.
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
    static constexpr const char* kTextJapanese = "今後も楽しいアプリを\n提供していく為、\nアプリの評価をお願いします";
    static constexpr const char* kTextOverseas = "Please give me a rating";

protected:
    void OnOpen() override;
};
