#pragma once
// The popup that tells the story of the previous episode. On a non-Japanese
// device it shows the overseas picture.
#include <memory>

#include "engine/Registry.h"
#include "frame/AtlasSprite.h"
#include "frame/PopupController.h"
#include "frame/ObjectController.h"

class SynopsisController : public PopupController<SynopsisController> {
    ENGINE_COMPONENT(SynopsisController)
public:
    SynopsisController();
    void SetImageOverseas();
    void View() {}

    static std::shared_ptr<AtlasSprite> atlasSprite;
    static constexpr const char* kAtlasOverseas = "Images/Overseas/Other2_Texture_Overseas";

protected:
    void OnOpen() override;
};
