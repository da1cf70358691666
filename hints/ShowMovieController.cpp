/*
 * Offers the video; on yes it closes, stops the sound and asks for the ad. It does not wait for
 * the outcome: HintManager::Update picks that up from AdController's flags.
 */
#include "hints/ShowMovieController.h"

#include "engine/Log.h"
#include "frame/Sound.h"
#include "services/AdController.h"

ENGINE_REGISTER_COMPONENT(ShowMovieController);

ShowMovieController::ShowMovieController()
    : PopupController({{"Text", "Popups.ShowMovie.text"},
                       {"LabelYes", "Popups.ShowMovie.yes"},
                       {"LabelNo", "Popups.ShowMovie.no"}}) {
    BindOp("OnClickShow", [this] { OnClickShow(); });
    BindOp("View", [this] { View(); });
}

void ShowMovieController::OnClickShow() {
    engine::Log("Tester OnClickShow");
    Hide();  // gone before the video starts
    Sound::StopAllSE();
    Sound::StopBGM(0.5);
    AdController::ShowMovieAd();
}
