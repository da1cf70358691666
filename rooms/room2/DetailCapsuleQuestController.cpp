// The big capsule's panel: four kana panels under a rocket sign. The rocket
// that flies past the cockpit window carries the word, チキュウ, in the
// alien script. Once open, OK (or the close button) leaves the panel.
#include "engine/Registry.h"
#include "frame/UserData.h"
#include "play/GameManager.h"
#include "rooms/CyclingQuest.h"

class DetailCapsuleQuestController : public CyclingQuestController<DetailCapsuleQuestController> {
    ENGINE_COMPONENT(DetailCapsuleQuestController)
public:
    DetailCapsuleQuestController()
        : RoomController(Detail(),
                         {.clearFlag = "CapsuleQuestClear",
                          .correctAnswer = {0, 4, 2, 5, 7},  // チ キ ュ ウ
                          .lastValue = 9,
                          .cellPrefix = "Panel",
                          .atlas = &GameManager::atlasSprite0,
                          // the kana set shared with the hall's door
                          .spriteName = [](int32_t, int32_t value) { return "KanaPanel" + std::to_string(value); },
                          .load = &UserData::GetCapsuleQuestAnswer,
                          .save = &UserData::SetCapsuleQuestAnswer}) {}

    void OnClickPanel(int32_t panelNumber) { OnClickCell(panelNumber); }

    void OnClickButtonOK() { CheckOrClose(); }

protected:
    // the lamp beside OK lights once the lock is open
    std::vector<FlagRule> Rules() const override {
        return {{.flag = "CapsuleQuestClear", .hide = {"LockLampOff"}, .show = {"LockLampOn"}}};
    }
    void OnSolved() override { ChangeImagesByFlag(); }

    std::vector<Tap> Taps() override {
        return Join({CloseButton()}, Cells([this](int32_t n) { OnClickPanel(n); }),
                    {{"ButtonOK", [this] { OnClickButtonOK(); }}});
    }
};
ENGINE_REGISTER_COMPONENT(DetailCapsuleQuestController);
