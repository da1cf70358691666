#include "screens/SynopsisController.h"

#include "frame/Initializer.h"
#include "frame/NodeParts.h"

ENGINE_REGISTER_COMPONENT(SynopsisController);

std::shared_ptr<AtlasSprite> SynopsisController::atlasSprite;

SynopsisController::SynopsisController() : PopupController({{"Text", "Popups.Synopsis.text"}}) {
    BindOp("View", [this] { View(); });
}

void SynopsisController::OnOpen() {
    if (Initializer::IsJapanese()) return;
    atlasSprite = std::make_shared<AtlasSprite>(kAtlasOverseas);
    SetImageOverseas();
}

void SynopsisController::SetImageOverseas() {
    engine::Image* image = ImageOf(popupGO->Get("Image"));
    image->SetSprite(atlasSprite->GetSprite("PreviousImage"));
    image->SetNativeSize();
}
