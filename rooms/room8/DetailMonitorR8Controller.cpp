// The monitor's code lock: four digits, each 0 to 9, and OK. The memo's
// white cells give the code. Once right, the memo is used up and the keypad
// turns into the open-door screen a second later; OK then closes the view.
#include "engine/Registry.h"
#include "frame/UserData.h"
#include "play/GameManager.h"
#include "rooms/CyclingQuest.h"

class DetailMonitorR8Controller : public CyclingQuestController<DetailMonitorR8Controller> {
    ENGINE_COMPONENT(DetailMonitorR8Controller)
public:
    DetailMonitorR8Controller()
        : RoomController(Detail(), {.clearFlag = "MemoQuestClear",
                                    .correctAnswer = {0, 9, 4, 1, 3},  // the memo's white cells
                                    .lastValue = 9,
                                    .firstValue = 0,
                                    .cellPrefix = "Panel",
                                    .atlas = &GameManager::atlasSprite4,
                                    .spriteName = [](int32_t, int32_t value) {
                                        return "DetailMonitorR8_Number" + std::to_string(value);
                                    },
                                    .load = &UserData::GetMemoQuestAnswer,
                                    .save = &UserData::SetMemoQuestAnswer}) {}

    void OnClickPanel(int32_t panelNumber) { OnClickCell(panelNumber); }

    void OnClickButtonOK() { CheckOrClose(); }

protected:
    std::vector<Tap> Taps() override {
        return Join({CloseButton()}, Cells([this](int32_t n) { OnClickPanel(n); }),
                    {{"ButtonOK", [this] { OnClickButtonOK(); }}});
    }
    std::vector<FlagRule> Rules() const override {
        return {{.flag = "MemoQuestClear", .hide = {"QuestScreen"}, .show = {"AfterScreen"}}};
    }
    // The code can be known without the memo in the bag.
    void OnSolved() override {
        LoseItemIfCarried(Item::Memo);
        Schedule({{1, [this] { ChangeImagesByFlag(); }}});
    }
};
ENGINE_REGISTER_COMPONENT(DetailMonitorR8Controller);
