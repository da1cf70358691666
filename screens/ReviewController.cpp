#include "screens/ReviewController.h"

#include "engine/World.h"
#include "frame/Initializer.h"
#include "frame/UserData.h"
#include "frame/NodeParts.h"
#include "services/URL.h"

ENGINE_REGISTER_COMPONENT(ReviewController);

NodeMapPtr ReviewController::popupGO = std::make_shared<NodeMap>();

ReviewController::ReviewController() {
    BindOp("OnClickButtonReview", [this] { OnClickButtonReview(); });
    BindOp("OnClickButtonNotShow", [this] { OnClickButtonNotShow(); });
    BindOp("Hide", [this] { Hide(); });
}

engine::Task ReviewController::OnActiveLayout() {
    popupGO = ObjectController::TakeAllGameObject(&node());
    engine::Text* text = TextOf(popupGO->Get("Text"));
    if (!Initializer::IsJapanese()) {
        text->text = kTextOverseas;
        atlasSprite = std::make_unique<AtlasSprite>(kAtlasOverseas);
        SetImageOverseas();
    } else {
        text->text = kTextJapanese;
    }
    co_await engine::NextFrame();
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

void ReviewController::Hide() { engine::World::Current()->Destroy(&node()); }
