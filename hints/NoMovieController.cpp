/*
 * Supplies the notice's text in both languages and binds a "View" operation that does nothing.
 */
#include "hints/NoMovieController.h"

ENGINE_REGISTER_COMPONENT(NoMovieController);

NoMovieController::NoMovieController() : PopupController({{"Text", kTextJapanese, kTextOverseas}}) {
    BindOp("View", [this] { View(); });
}
