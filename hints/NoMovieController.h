#pragma once
// The notice that no video can be watched right now; the hint screen shows it
// when the video service has none in stock or fails to show one.
#include "engine/Registry.h"
#include "frame/PopupController.h"

class NoMovieController : public PopupController<NoMovieController> {
    ENGINE_COMPONENT(NoMovieController)
public:
    NoMovieController();
    void View() {}
};
