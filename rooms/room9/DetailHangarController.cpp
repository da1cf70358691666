// A bay of the hangar, the one the room names in UserData::hangarNumber: the
// centre bay holds the escape pod behind the infrared barrier (the barrier's
// beams take the taps meant for the pod while it is up, and say why), the
// right bay the black light, the left bay only crates. The pod, once room
// 2's capsule is open, ends the game: "GameClear", then the ending pages.
#include "engine/Registry.h"
#include "frame/LayoutController.h"
#include "frame/UserData.h"
#include "rooms/RoomController.h"

class DetailHangarController : public RoomController<DetailHangarController> {
    ENGINE_COMPONENT(DetailHangarController)
public:
    DetailHangarController() : RoomController(Detail()) {}

    // The bay first: the template shows none of the three.
    void ChangeImagesByFlag() override {
        switch (UserData::hangarNumber) {
            case 1: SetActive("Center", true); break;
            case 2: SetActive("Left", true); break;
            case 3: SetActive("Right", true); break;
            default: break;
        }
        RoomControllerBase::ChangeImagesByFlag();
    }

    void GameClear() {
        SetFlag("GameClear");
        LayoutController::ChangeScene("MangaScene");  // the story scene shows the ending now
    }

protected:
    std::vector<Tap> Taps() override {
        return {
            CloseButton(),
            {"BlackLight", Take(Item::BlackLight, "GetItemBlackLight")},
            {"EscapePod", If("CapsuleQuestClear", [this] { GameClear(); }, Say("OnClickEscapePod"))},
            {"Infrared", Say("OnClickInfrared")},
        };
    }
    std::vector<FlagRule> Rules() const override {
        return {
            {.flag = "GetItemBlackLight", .hide = {"BlackLight"}},
            {.flag = "UseItemStonePlate3", .hide = {"Infrared"}},
        };
    }
    std::vector<std::string> UsedNodes() const override { return {"Center", "Left", "Right"}; }
};
ENGINE_REGISTER_COMPONENT(DetailHangarController);
