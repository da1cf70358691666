#include "rooms/room1/DetailControlPanelR1Controller.h"

#include "frame/UserData.h"
#include "play/GameManager.h"

ENGINE_REGISTER_COMPONENT(DetailControlPanelR1Controller);

namespace {
constexpr int32_t kBattery = 1;
const engine::Vec3 kPlateOpenScale{120, 1, 1};

// Value v of every button shows one colour with its shape: 1 red triangle,
// 2 purple diamond, 3 yellow circle, 4 blue star, 5 green square.
std::string ButtonSprite(int32_t button, int32_t value) {
    return "DetailControlPanelR1_Button" + std::to_string(button) + "_" + std::to_string(value);
}
}  // namespace

DetailControlPanelR1Controller::DetailControlPanelR1Controller()
    : RoomController(Detail(), {.clearFlag = "FloorColorQuestClear",
                                        // top yellow, right red, bottom green, left blue, as on the floor
                                        .correctAnswer = {0, 3, 1, 5, 4},
                                        .lastValue = 5,
                                        .cellPrefix = "Button",
                                        .atlas = &GameManager::atlasSprite1,
                                        .spriteName = ButtonSprite,
                                        .load = &UserData::GetFloorColorQuestAnswer,
                                        .save = &UserData::SetFloorColorQuestAnswer}) {
    BindOp("PlateOpen", [this] { PlateOpen(); });
    BindOp("PlateOpenEnd", [this] { PlateOpenEnd(); });
}

std::vector<DetailControlPanelR1Controller::Tap> DetailControlPanelR1Controller::Taps() {
    return Join({CloseButton(/*lockedByAnimation=*/true),
                 {"Battery1", [this] { UseItemBattery(); }},
                 {"PowerSwitchOFF", [this] { ButtonPush(); }}},
                Cells([this](int32_t n) { OnClickButton(n); }),
                {{"ButtonOK", [this] { AnswerCheck(); }}});  // nothing once solved
}

std::vector<DetailControlPanelR1Controller::FlagRule> DetailControlPanelR1Controller::Rules() const {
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

// A game closed during the clear animation has the end state drawn already;
// without "PlateOpenEnd" the switch would never answer again.
void DetailControlPanelR1Controller::AfterStartUp() {
    if (Flag("QuestClearChange") && !Flag("PlateOpenEnd")) SetFlag("PlateOpenEnd");
}

void DetailControlPanelR1Controller::UseItemBattery() {
    if (ApplyItem({.item = kBattery, .flag = "UseItemBattery", .sound = "action"})) ButtonChange();
}

// The covers fade away; the battery does not lock the view meanwhile.
void DetailControlPanelR1Controller::ButtonChange() {
    SetFlag("ButtonChange");
    for (int n = 1; n <= 4; ++n) FadeTo("ButtonBefore" + std::to_string(n), 0, 1);
    Invoke("ChangeImagesByFlag", 1.2);
}

void DetailControlPanelR1Controller::OnClickButton(int32_t buttonNumber) {
    if (!Flag("ButtonChange")) return;  // still under the covers
    OnClickCell(buttonNumber);
}

// Before the battery is in, the check plays its sound and gives no verdict.
void DetailControlPanelR1Controller::AnswerCheck() {
    if (CheckEntry() && Flag("UseItemBattery")) AnswerJudge();
}

void DetailControlPanelR1Controller::QuestClearChange() {
    UserData::isAnimation = true;
    SetFlag("QuestClearChange");
    SetActive("ButtonAfter", true);
    for (int n = 1; n <= 4; ++n) FadeTo("ButtonAfter" + std::to_string(n), 1, 1);
    FadeTo("BaseMark2", 1, 1);
    Invoke("PlateOpen", 1);
}

void DetailControlPanelR1Controller::PlateOpen() {
    ScaleTo("PowerSwitchPlate", kPlateOpenScale, 1);
    Invoke("PlateOpenEnd", 1.2);
}

void DetailControlPanelR1Controller::PlateOpenEnd() {
    SetFlag("PlateOpenEnd");
    UserData::isAnimation = false;
    ChangeImagesByFlag();
}

void DetailControlPanelR1Controller::ButtonPush() {
    if (!Flag("PlateOpenEnd")) return;  // the plate still covers the switch
    SetFlag("ButtonPush");
    PlaySE("startup");
    ChangeImagesByFlag();
}
