#include "screens/ContinueController.h"

#include "frame/BlackOutController.h"
#include "frame/PhotoStore.h"
#include "frame/UserData.h"

ENGINE_REGISTER_COMPONENT(ContinueController);

ContinueController::ContinueController() : PopupController({{"Text", "Popups.Continue.text"}}) {
    BindOp("OnClickButtonYes", [this] { OnClickButtonYes(); });
    BindOp("OnClickButtonNo", [this] { OnClickButtonNo(); });
}

void ContinueController::OnClickButtonYes() {
    if (BlackOutController::isBlackOuting) return;  // the new game is already starting
    Hide();
    UserData::DeleteAll();
    PhotoStore::EraseFiles();  // the album goes with the save that names it
    ChangeScene("MangaScene");
}

void ContinueController::OnClickButtonNo() { Hide(); }
