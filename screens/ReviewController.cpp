#include "screens/ReviewController.h"

#include "frame/Initializer.h"
#include "frame/UserData.h"
#include "frame/NodeParts.h"
#include "services/URL.h"

ENGINE_REGISTER_COMPONENT(ReviewController);

ReviewController::ReviewController() : PopupController({{"Text", "Popups.Review.text"}}) {
    BindOp("OnClickButtonReview", [this] { OnClickButtonReview(); });
    BindOp("OnClickButtonNotShow", [this] { OnClickButtonNotShow(); });
}

void ReviewController::OnOpen() {
    if (Initializer::IsJapanese()) return;
    atlasSprite = std::make_unique<AtlasSprite>(kAtlasOverseas);
    SetImageOverseas();
}

void ReviewController::SetImageOverseas() {
    const std::pair<const char*, const char*> swaps[] = {
        {"Image", "ReviewImage"},
        {"ButtonReview", "ButtonEvaluation"},
        {"ButtonLater", "ButtonLater"},
        {"ButtonNotShow", "ButtonNotShow"},
    };
    for (const auto& [nodeName, sprite] : swaps) ImageOf(popupGO->Get(nodeName))->SetSprite(atlasSprite->GetSprite(sprite));
}

void ReviewController::OnClickButtonReview() {
    URL::Open(URL::GetStoreURL());
    Hide();
}

void ReviewController::OnClickButtonNotShow() {
    UserData::SetGetNoReviewPopup(true);
    Hide();
}
