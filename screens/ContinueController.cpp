#include "screens/ContinueController.h"

#include "engine/World.h"
#include "frame/BlackOutController.h"
#include "frame/Initializer.h"
#include "frame/UserData.h"
#include "frame/NodeParts.h"

ENGINE_REGISTER_COMPONENT(ContinueController);

NodeMapPtr ContinueController::popupGO = std::make_shared<NodeMap>();

ContinueController::ContinueController() {
    BindOp("OnClickButtonYes", [this] { OnClickButtonYes(); });
    BindOp("OnClickButtonNo", [this] { OnClickButtonNo(); });
    BindOp("Hide", [this] { Hide(); });
}

engine::Task ContinueController::OnActiveLayout() {
    popupGO = ObjectController::TakeAllGameObject(&node());
    TextOf(popupGO->Get("Text"))->text = Initializer::IsJapanese() ? kTextJapanese : kTextOverseas;
    co_await engine::NextFrame();
}

void ContinueController::OnClickButtonYes() {
    if (BlackOutController::isBlackOuting) return;  // the new game is already starting
    Hide();
    UserData::DeleteAll();
    ChangeScene("MangaScene");
}

void ContinueController::OnClickButtonNo() { Hide(); }

void ContinueController::Hide() { engine::World::Current()->Destroy(&node()); }
