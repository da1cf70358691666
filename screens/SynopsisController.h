#pragma once
// The popup that tells the story of the previous episode. On a non-Japanese
// device it shows the English synopsis and the overseas picture.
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
    static constexpr const char* kTextJapanese =
        "海賊たちに勘違いをされ捕まってしまった白ねこ。 \n\n"
        "海賊船から無事に脱出したが、そこで出会ったねずみくんと一緒にボートで帰ろうと海を彷徨っていたら・・。";
    static constexpr const char* kTextOverseas =
        "A white cat that was misunderstood by the pirates and caught.\n\n"
        "The white cat escaped safely from the pirate ship,With Mr.Mouse you met there If I were wandering the sea "
        "to go home on a boat.";

protected:
    void OnOpen() override;
};
