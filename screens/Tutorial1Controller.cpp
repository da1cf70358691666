#include "screens/Tutorial1Controller.h"

#include "frame/ClickEvent.h"
#include "frame/UserData.h"

ENGINE_REGISTER_COMPONENT(Tutorial1Controller);

int32_t Tutorial1Controller::clickCount = 0;

Tutorial1Controller::Tutorial1Controller() {
    BindOp("OnClickTutorial", [this] { OnClickTutorial(); });
}

void Tutorial1Controller::OnOpen() {
    // The tap guards of every guarded button (blind time, the three-frame lock,
    // the fade): a double tap must not turn both pages at once. Quick page turns
    // stay allowed, as on the story pages.
    ClickEvent::SetOnClickEvent(GO("TapArea"), [this] { OnClickTutorial(); }, true, 0);
    ready_ = true;
}

void Tutorial1Controller::OnClickTutorial() {
    // A tap in the popup's very first frame would count without turning the page.
    if (!ready_) return;
    const int32_t was = clickCount++;
    if (was == 0) Next();
    else if (was == 1) Finish();
}

void Tutorial1Controller::Next() {
    popupGO->Get("Tutorial1")->SetActive(false);
    popupGO->Get("Tutorial2")->SetActive(true);
}

void Tutorial1Controller::Finish() {
    UserData::SetFlag("TutorialFinish", true);
    Hide();
}

void Tutorial1Controller::Hide() {
    UserData::showPopup = false;
    PopupControllerBase::Hide();
}
