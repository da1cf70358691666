/*
 * Runs the hint screen: OnActiveLayout collects, checks and labels the nodes and draws the menu,
 * then the button ops switch between panels. Each draw works out the current stage again from the
 * progress flags, so no stage number is kept here. A locked entry leaves its name in buttonName
 * and opens the video offer; the outcome comes back through AdController's watchMovie and
 * movieFailed, which Update polls. A reward sets a save flag for the stage, and that flag decides
 * whether the entry opens.
 */
#include "hints/HintManager.h"

#include <initializer_list>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Errors.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "frame/BlackOutController.h"
#include "frame/Texts.h"
#include "frame/NodeParts.h"
#include "frame/Sound.h"
#include "frame/UserData.h"
#include "hints/HintStage.h"
#include "services/AdController.h"
#include "services/Analytics.h"

ENGINE_REGISTER_COMPONENT(HintManager);

namespace {

constexpr const char* kAtlas = "Images/GameUI_Texture";
constexpr const char* kShowMoviePopup = "Prefabs/Popup/Popup_ShowMovie";
constexpr const char* kNoMoviePopup = "Prefabs/Popup/Popup_NoMovie";
constexpr const char* kTutorialPopup = "Prefabs/Popup/Popup_Tutorial1";
// These are node names and also the values ShowPanel compares with, so they must match the layout
// exactly.
constexpr const char* kPanels[] = {"HintMenu", "HintFirst", "HintSecond", "Answer"};

// The screen's own words: node and text key.
struct Label {
    const char* node;
    const char* key;
};
constexpr Label kLabels[] = {
    {"Title", "Screens.Hint.title"},
    {"MenuNote", "Screens.Hint.menuNote"},
    {"LabelHintFirst", "Screens.Hint.hintFirst"},
    {"LabelHintSecond", "Screens.Hint.hintSecond"},
    {"LabelAnswer", "Screens.Hint.answer"},
    {"TitleFirst", "Screens.Hint.hintFirst"},
    {"TitleSecond", "Screens.Hint.hintSecond"},
    {"TitleAnswer", "Screens.Hint.answer"},
    {"LabelMenuFirst", "Screens.Hint.allHints"},
    {"LabelMenuSecond", "Screens.Hint.allHints"},
    {"LabelMenuAnswer", "Screens.Hint.allHints"},
    {"LabelBack", "Screens.Hint.back"},
};

}  // namespace

// The panel ops wait for the start and for a fade to end. Back checks only the fade, so it still
// works when OnActiveLayout threw before setting started_.
HintManager::HintManager() {
    BindOp("ShowHintMenu", [this] { if (!TapsBlocked()) ShowHintMenu(); });
    BindOp("ShowHintFirst", [this] { if (!TapsBlocked()) ShowHintFirst(); });
    BindOp("ShowHintSecond", [this] { if (!TapsBlocked()) ShowHintSecond(); });
    BindOp("ShowAnswer", [this] { if (!TapsBlocked()) ShowAnswer(); });
    BindOp("OnClickButtonBack", [this] { if (!BlackOutController::isBlackOuting) OnClickButtonBack(); });
    BindOp("OpenPopupNoMovie", [this] { OpenPopupNoMovie(); });
    BindOp("OpenPopupTutorial", [this] { OpenPopupTutorial(); });
}

void HintManager::Configure(const nlohmann::json& f) { popupPath_ = f.value("popup", popupPath_); }

void HintManager::Awake() { popup = Below(node(), popupPath_)->handle(); }

int32_t HintManager::showHintNumber() { return HintStages::Current(); }

// The order matters: GO must be filled before any lookup, and atlasSprite must exist before
// SetHintMenu takes the lock pictures from it.
engine::Task HintManager::OnActiveLayout() {
    GO = ObjectController::TakeAllGameObject(&node());
    UserData::SetFlag("IsHint", true);  // the play screen comes back to the same room
    atlasSprite = std::make_shared<AtlasSprite>(kAtlas, true);
    UserData::AddInt("showHintCount", 1);

    engine::Node* table = engine::World::Current()->FindByName("HintSetting");
    hintSetting = table ? table->GetComponent<HintSetting>() : nullptr;
    if (!hintSetting) throw engine::ContentError("the hint screen has no node HintSetting with its table");
    // Every name the screen uses is there (a broken layout says so now, and
    // its back button still leads to play).
    for (const char* panel : kPanels) GO->Get(panel);
    for (const char* name : {"TextFirst", "TextSecond", "TextAnswer", "ButtonHintFirst", "ButtonHintSecond",
                             "KeyHint", "ButtonAnswer", "KeyAnswer", "ButtonBack"})
        GO->Get(name);
    ApplyLabels();

    // A notice of a failed video meant for an earlier visit is stale now.
    AdController::movieFailed = false;
    // Set only after the checks and labels are done; until then Update returns at once and panel
    // taps do nothing.
    started_ = true;
    SetHintMenu();
    AdController::HideCompanyBanner();
    co_await engine::NextFrame();
}

// The failure flag is cleared before the notice opens, so one failure gives one notice rather than
// one each frame. With buttonName still empty, no entry has asked for a video and the failure is
// dropped silently.
void HintManager::Update() {
    if (!started_) return;
    if (AdController::watchMovie) MovieFinishAction();
    if (AdController::movieFailed) {
        AdController::movieFailed = false;
        if (!buttonName.empty()) OpenPopupNoMovie();  // the entry stays locked; the player may try again
    }
}

bool HintManager::TapsBlocked() const { return !started_ || BlackOutController::isBlackOuting; }

void HintManager::ApplyLabels() {
    for (const Label& label : kLabels) TextOf(GO->Get(label.node))->text = Texts::Get(label.key);
}

// --- panels ------------------------------------------------------------------

void HintManager::ShowPanel(const std::string& shown) {
    // With "Answer" the four panels get false, false, false, true; a name not in kPanels would
    // hide them all.
    for (const char* panel : kPanels) GO->Get(panel)->SetActive(shown == panel);
}

void HintManager::ShowHintMenu() {
    ShowPanel("HintMenu");
    SetHintMenu();
}

void HintManager::ShowHintFirst() {
    ShowPanel("HintFirst");
    SetHintFirst();
}

// When the entry is locked the panel stays as it is, and buttonName remembers the request until
// the video's outcome arrives in a later frame. ShowAnswer works the same way with its own flag.
void HintManager::ShowHintSecond() {
    if (UserData::GetFlag(HintSecondOpenKey(showHintNumber()))) {
        ShowPanel("HintSecond");
        SetHintSecond();
    } else {
        buttonName = "Hint";
        OpenPopupShowMovie();
    }
}

void HintManager::ShowAnswer() {
    if (UserData::GetFlag(AnswerOpenKey(showHintNumber()))) {
        ShowPanel("Answer");
        SetAnswer();
    } else {
        buttonName = "Answer";
        OpenPopupShowMovie();
    }
}

// Plate and key change together, so both pictures of an entry show the same state.
void HintManager::SetLockImages(const std::string& plate, const std::string& key, bool open) {
    ImageOf(GO->Get(plate))->SetSprite(atlasSprite->GetSprite(open ? "HintMenuBaseAfter" : "HintMenuBaseBefore"));
    ImageOf(GO->Get(key))->SetSprite(atlasSprite->GetSprite(open ? "HintMenuKeyAfter" : "HintMenuKeyBefore"));
}

// Reads the unlock flags afresh, so calling it again is enough to show a new unlock. It also sets
// the menu's banners, undoing what ShowText did for a text panel.
void HintManager::SetHintMenu() {
    const int32_t n = showHintNumber();
    hintData = HintSetting::GetHintData(n);
    SetLockImages("ButtonHintSecond", "KeyHint", UserData::GetFlag(HintSecondOpenKey(n)));
    SetLockImages("ButtonAnswer", "KeyAnswer", UserData::GetFlag(AnswerOpenKey(n)));
    AdController::ShowRectangleBanner();
    AdController::HideBottomBanner();
    AdController::HideTopBanner();
}

namespace {
// One hint text on its panel, with the banners of a text panel, the event and
// the log line.
void ShowText(NodeMap& GO, const char* textNode, const std::string& text, const char* event) {
    TextOf(GO.Get(textNode))->text = text;
    AdController::HideRectangleBanner();
    AdController::ShowBottomBanner();
    // The event name is also the parameter's key: the first hint of stage 3 sends "HintFirst" with
    // {"HintFirst": 3}.
    Analytics::SendEvent(event, {{event, HintManager::showHintNumber()}});
    engine::Log(std::string("Tester Set") + event + text);
}
}  // namespace

void HintManager::SetHintFirst() {
    hintData = HintSetting::GetHintData(showHintNumber());
    ShowText(*GO, "TextFirst", hintData.hintFirst, "HintFirst");
}

void HintManager::SetHintSecond() {
    hintData = HintSetting::GetHintData(showHintNumber());
    ShowText(*GO, "TextSecond", hintData.hintSecond, "HintSecond");
}

void HintManager::SetAnswer() {
    hintData = HintSetting::GetHintData(showHintNumber());
    ShowText(*GO, "TextAnswer", hintData.answer, "Answer");
}

// --- the video ----------------------------------------------------------------

void HintManager::MovieFinishAction() {
    AdController::watchMovie = false;  // consumed once, even if the layout is broken
    const int32_t n = showHintNumber();
    if (buttonName == "Hint") {
        UserData::SetFlag(HintSecondOpenKey(n), true);
        SetHintSecond();
    } else if (buttonName == "Answer") {
        UserData::SetFlag(AnswerOpenKey(n), true);
        SetAnswer();
    }
    engine::Log(std::string("Tester MovieFinishAction") + (UserData::GetFlag(HintSecondOpenKey(n)) ? "True" : "False"));
    // Must come last: it redraws the locks from the flags just set and brings back the rectangle
    // banner that ShowText hid.
    SetHintMenu();
}

// --- popups and leaving ---------------------------------------------------------

void HintManager::OpenPopup(const std::string& templatePath) {
    // Each call creates a new popup under the "Popup" node.
    engine::World::Current()->Instantiate(templatePath, popup.get());
}

void HintManager::OpenPopupShowMovie() { OpenPopup(kShowMoviePopup); }
void HintManager::OpenPopupNoMovie() { OpenPopup(kNoMoviePopup); }
void HintManager::OpenPopupTutorial() { OpenPopup(kTutorialPopup); }

void HintManager::OnClickButtonBack() {
    Sound::PlaySE("pyoko", 1);
    ChangeScene("GameScene");
}
