#pragma once
// The video offer of the hint screen: asks whether to watch a video to read
// the locked entry. Yes closes it, silences the game and asks the video
// service for a rewarded video; whether one is in stock is the service's to
// say.
#include "engine/Registry.h"
#include "frame/PopupController.h"

class ShowMovieController : public PopupController<ShowMovieController> {
    ENGINE_COMPONENT(ShowMovieController)
public:
    ShowMovieController();
    void OnClickShow();
    void View() {}
};
