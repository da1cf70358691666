// The 3 x 3 button panel of the laboratory shelf: each button flips between
// red and green, and the grid opens the glass door the moment it matches the
// quilt of the bedroom's bed. Closing it, or any tap once solved, returns to
// the shelf.
#include "engine/Registry.h"
#include "frame/UserData.h"
#include "play/GameManager.h"
#include "rooms/OnOffGrid.h"

class DetailBedQuestController : public OnOffGridController<DetailBedQuestController> {
    ENGINE_COMPONENT(DetailBedQuestController)
public:
    DetailBedQuestController()
        : RoomController(Detail(), {.clearFlag = "BedQuestClear",
                                    .correctAnswer = Pattern("#.# .#. .##"),
                                    .cellPrefix = "Button",
                                    .atlas = &GameManager::atlasSprite1,
                                    .onSprite = "DetailBedQuest_ButtonGreen",
                                    .offSprite = "DetailBedQuest_ButtonRed",
                                    .load = &UserData::GetBedQuestAnswer,
                                    .save = &UserData::SetBedQuestAnswer}) {}

    void OnClickButton(int32_t buttonNumber) {
        if (Cleared()) BackToSafe();
        else OnClickCell(buttonNumber);
    }

protected:
    std::vector<Tap> Taps() override {
        return Join({{"ButtonBatsu", Do([this] { BackToSafe(); }, Play("pyoko"))}},
                    Cells([this](int32_t n) { OnClickButton(n); }));
    }

private:
    void BackToSafe() {
        gameManager->HideDetail();
        ShowDetail("Safe");
    }
};
ENGINE_REGISTER_COMPONENT(DetailBedQuestController);
