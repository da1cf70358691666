// The mystery circle beside the door to room 5: three letter windows of
// falling size and OK. The planet seen through the bedroom's telescope has
// three craters of falling size with mirrored letters beside them: U F O,
// read from big to small. Once solved, two cross-head screws hold the panel
// (only the plus blade fits); with them out the panel lifts off onto the
// lever socket, and the lever set there flips gravity in room 5 at each pull.
#include "engine/Registry.h"
#include "frame/UserData.h"
#include "play/GameManager.h"
#include "rooms/CyclingQuest.h"

class DetailMisteryCircleQuestController : public CyclingQuestController<DetailMisteryCircleQuestController> {
    ENGINE_COMPONENT(DetailMisteryCircleQuestController)
public:
    DetailMisteryCircleQuestController()
        : RoomController(Detail(),
                         {.clearFlag = "MisteryCircleQuestClear",
                          .correctAnswer = {0, 8, 3, 6},  // U F O
                          .lastValue = 8,
                          .cellPrefix = "Panel",
                          .atlas = &GameManager::atlasSprite2,
                          .spriteName = [](int32_t, int32_t value) {
                              return "DetailMisteryCircleQuest_Panel" + std::to_string(value);
                          },
                          .load = &UserData::GetMisteryCircleQuestAnswer,
                          .save = &UserData::SetMisteryCircleQuestAnswer}) {}

    // Either screw: both come out at once.
    void UseItemDriverPlus() {
        ApplyItem({.item = Item::Screwdriver,
                   .flag = "UseItemDriverPlus",
                   .keepItem = true,
                   .beforeText = "UseItemDriverBefore",
                   .needs = "DeriverMinus",
                   .needsClear = true,
                   .refusalText = "NotFitDriver",
                   .sound = "driver"});
    }

    void OnClickQuestPanel() {
        SetFlag("OnClickQuestPanel");
        ChangeImagesByFlag();
    }

    // No word for anything but the lever. The screwdriver has done its work
    // and leaves the bag with it.
    void UseItemLever() {
        if (ApplyItem({.item = Item::Lever, .flag = "UseItemLever", .sound = "mono_in"}))
            gameManager->LostItem(ItemNumber(Item::Screwdriver));
    }

    void OnClickLever() {
        UserData::SetFlag("OnClickLever", !Flag("OnClickLever"));
        ShowTapText("OnClickLever");
        ChangeImagesByFlag();
    }

    void OnClickPanel(int32_t panelNumber) { OnClickCell(panelNumber); }

    void OnClickButtonOK() { CheckOrClose(); }

protected:
    std::vector<Tap> Taps() override {
        return Join({CloseButton(),
                     {"ScrewBottom", [this] { UseItemDriverPlus(); }},
                     {"ScrewTop", [this] { UseItemDriverPlus(); }},
                     {"QuestBaseCollider", [this] { OnClickQuestPanel(); }},
                     {"LeverUp1", [this] { UseItemLever(); }},
                     {"LeverUp2", [this] { OnClickLever(); }},
                     {"LeverDown", [this] { OnClickLever(); }}},
                    Cells([this](int32_t n) { OnClickPanel(n); }),
                    {{"ButtonOK", [this] { OnClickButtonOK(); }}});
    }

    std::vector<FlagRule> Rules() const override {
        return {
            {.flag = "ButtonDelete", .hide = {"ButtonOK"}},
            {.flag = "UseItemDriverPlus", .hide = {"ScrewBottom", "ScrewTop"}, .show = {"QuestBaseCollider"}},
            {.flag = "OnClickQuestPanel", .hide = {"Quest"}, .show = {"Lever"}},
            // the lever up or down (it is pulled only once it is in)
            {.flag = "UseItemLever", .unless = "OnClickLever", .hide = {"LeverUp1", "LeverDown"}, .show = {"LeverUp2"}},
            {.flag = "OnClickLever", .hide = {"LeverUp1", "LeverUp2"}, .show = {"LeverDown"}},
        };
    }
};
ENGINE_REGISTER_COMPONENT(DetailMisteryCircleQuestController);
