/*
 * Gives the notice its text key and binds "View".
 */
#include "hints/NoMovieController.h"

ENGINE_REGISTER_COMPONENT(NoMovieController);

NoMovieController::NoMovieController() : PopupController({{"Text", "Popups.NoMovie.text"}}) {
    BindOp("View", [this] { View(); });
}
