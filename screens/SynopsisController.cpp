#include "screens/SynopsisController.h"

#include "engine/World.h"
#include "frame/Initializer.h"
#include "frame/NodeParts.h"

ENGINE_REGISTER_COMPONENT(SynopsisController);

NodeMapPtr SynopsisController::popupGO = std::make_shared<NodeMap>();
std::shared_ptr<AtlasSprite> SynopsisController::atlasSprite;

SynopsisController::SynopsisController() {
    BindOp("Hide", [this] { Hide(); });
    BindOp("View", [this] { View(); });
}

engine::Task SynopsisController::OnActiveLayout() {
    popupGO = ObjectController::TakeAllGameObject(&node());
    engine::Text* text = TextOf(popupGO->Get("Text"));
    if (!Initializer::IsJapanese()) {
        atlasSprite = std::make_shared<AtlasSprite>(kAtlasOverseas);
        SetImageOverseas();
        text->text = kTextOverseas;
    } else {
        text->text = kTextJapanese;
    }
    co_await engine::NextFrame();
}

void SynopsisController::SetImageOverseas() {
    engine::Image* image = ImageOf(popupGO->Get("Image"));
    image->SetSprite(atlasSprite->GetSprite("PreviousImage"));
    image->SetNativeSize();
}

void SynopsisController::Hide() { engine::World::Current()->Destroy(&node()); }
