/*
 * Registers the synopsis popup; its "View" operation runs an empty method.
 */
#include "screens/SynopsisController.h"

ENGINE_REGISTER_COMPONENT(SynopsisController);

SynopsisController::SynopsisController() : PopupController({{"Text", "Popups.Synopsis.text"}}) {
    BindOp("View", [this] { View(); });
}
