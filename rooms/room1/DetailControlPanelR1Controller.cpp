// The pedestal of the storage room: the battery slot, four colour buttons
// under their covers (set them to the colours of the floor) and the power
// switch under its plate.
//
// Clear animation, from the right answer: QuestClearChange (the buttons and
// the base mark light up), after 1 s PlateOpen (the plate rolls up), after
// 1.2 s more PlateOpenEnd. The close button ignores taps meanwhile.
#include "engine/Registry.h"
#include "frame/UserData.h"
#include "play/GameManager.h"
#include "rooms/CyclingQuest.h"
#include "rooms/room1/ColourButtons.h"

namespace {
const engine::Vec3 kPlateOpenScale{120, 1, 1};

std::vector<std::string> Numbered(const std::string& prefix) {
    return {prefix + "1", prefix + "2", prefix + "3", prefix + "4"};
}
}  // namespace

class DetailControlPanelR1Controller : public CyclingQuestController<DetailControlPanelR1Controller> {
    ENGINE_COMPONENT(DetailControlPanelR1Controller)
public:
    DetailControlPanelR1Controller()
        : RoomController(Detail(), {.clearFlag = "FloorColorQuestClear",
                                    // top yellow, right red, bottom green, left blue, as on the floor
                                    .correctAnswer = {0, 3, 1, 5, 4},
                                    .lastValue = 5,
                                    .cellPrefix = "Button",
                                    .atlas = &GameManager::atlasSprite1,
                                    .spriteName = room1::ColourButtonSprite,
                                    .load = &UserData::GetFloorColorQuestAnswer,
                                    .save = &UserData::SetFloorColorQuestAnswer}) {}

    void UseItemBattery() {
        if (ApplyItem({.item = Item::Battery, .flag = "UseItemBattery", .sound = "action"})) ButtonChange();
    }

    // The covers fade away; the battery does not lock the view meanwhile.
    void ButtonChange() {
        SetFlag("ButtonChange");
        for (const auto& cover : Numbered("ButtonBefore")) FadeTo(cover, 0, 1);
        Schedule({{1.2, [this] { ChangeImagesByFlag(); }}});
    }

    void OnClickButton(int32_t buttonNumber) {
        if (!Flag("ButtonChange")) return;  // still under the covers
        OnClickCell(buttonNumber);
    }

    // Before the battery is in, the check plays its sound and gives no verdict.
    void AnswerCheck() override {
        if (CheckEntry() && Flag("UseItemBattery")) AnswerJudge();
    }

    void QuestClearChange() {
        SetFlag("QuestClearChange");
        SetActive("ButtonAfter", true);
        for (const auto& button : Numbered("ButtonAfter")) FadeTo(button, 1, 1);
        FadeTo("BaseMark2", 1, 1);
    }

    void PlateOpen() { ScaleTo("PowerSwitchPlate", kPlateOpenScale, 1); }

    void PlateOpenEnd() {
        SetFlag("PlateOpenEnd");
        ChangeImagesByFlag();
    }

    void ButtonPush() {
        if (!Flag("PlateOpenEnd")) return;  // the plate still covers the switch
        SetFlag("ButtonPush");
        PlaySE("startup");
        ChangeImagesByFlag();
    }

protected:
    std::vector<Tap> Taps() override {
        return Join({CloseButton(/*lockedByAnimation=*/true),
                     {"Battery1", [this] { UseItemBattery(); }},
                     {"PowerSwitchOFF", [this] { ButtonPush(); }}},
                    Cells([this](int32_t n) { OnClickButton(n); }),
                    {{"ButtonOK", [this] { AnswerCheck(); }}});  // nothing once solved
    }

    std::vector<FlagRule> Rules() const override {
        return {
            {.flag = "UseItemBattery", .hide = {"Battery1"}, .show = {"Battery2"}},
            {.flag = "ButtonChange", .hide = {"ButtonBefore"}},
            {.flag = "QuestClearChange",
             .show = {"ButtonAfter"},
             .scale = {{"PowerSwitchPlate", kPlateOpenScale}},
             .opaque = {"BaseMark2", "ButtonAfter1", "ButtonAfter2", "ButtonAfter3", "ButtonAfter4"}},
            {.flag = "ButtonPush", .hide = {"PowerSwitchOFF"}, .show = {"PowerSwitchON"}},
        };
    }
    std::vector<std::string> UsedNodes() const override { return Numbered("ButtonBefore"); }

    void OnSolved() override {
        Animate({{0, [this] { QuestClearChange(); }}, {1, [this] { PlateOpen(); }}, {1.2, [this] { PlateOpenEnd(); }}});
    }

    // A game closed during the clear animation has the end state drawn already;
    // without "PlateOpenEnd" the switch would never answer again.
    void AfterStartUp() override {
        if (Flag("QuestClearChange") && !Flag("PlateOpenEnd")) SetFlag("PlateOpenEnd");
    }
};
ENGINE_REGISTER_COMPONENT(DetailControlPanelR1Controller);
