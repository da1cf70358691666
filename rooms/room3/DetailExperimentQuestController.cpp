// The kana lock of the hall's left door: five panels of kana. The alien word
// on the door, read with the two monitors, spells the code. Once open, OK
// walks through the door into room 2.
#include "engine/Registry.h"
#include "frame/UserData.h"
#include "play/GameManager.h"
#include "rooms/CyclingQuest.h"

class DetailExperimentQuestController : public CyclingQuestController<DetailExperimentQuestController> {
    ENGINE_COMPONENT(DetailExperimentQuestController)
public:
    DetailExperimentQuestController()
        : RoomController(Detail(),
                         {.clearFlag = "ExperimentQuestClear",
                          .correctAnswer = {0, 8, 6, 2, 5, 7},  // ニ ク キ ュ ウ
                          .lastValue = 9,
                          .cellPrefix = "Panel",
                          .atlas = &GameManager::atlasSprite0,
                          // the kana set shared with the capsule of room 2
                          .spriteName = [](int32_t, int32_t value) { return "KanaPanel" + std::to_string(value); },
                          .load = &UserData::GetExperimentQuestAnswer,
                          .save = &UserData::SetExperimentQuestAnswer}) {}

    void OnClickPanel(int32_t panelNumber) { OnClickCell(panelNumber); }

    void OnClickButtonOK() {
        CheckOrClose([this] { GoToRoom(2); });
    }

protected:
    // the lamp beside OK lights once the lock is open
    std::vector<FlagRule> Rules() const override {
        return {{.flag = "ExperimentQuestClear", .hide = {"LockLampOff"}, .show = {"LockLampOn"}}};
    }
    void OnSolved() override { ChangeImagesByFlag(); }

    std::vector<Tap> Taps() override {
        return Join({CloseButton()}, Cells([this](int32_t n) { OnClickPanel(n); }),
                    {{"ButtonOK", [this] { OnClickButtonOK(); }}});
    }
};
ENGINE_REGISTER_COMPONENT(DetailExperimentQuestController);
