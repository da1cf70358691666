#include "hints/ShowMovieController.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "frame/Initializer.h"
#include "frame/NodeParts.h"
#include "frame/Sound.h"
#include "services/AdController.h"

ENGINE_REGISTER_COMPONENT(ShowMovieController);

NodeMapPtr ShowMovieController::popupGO = std::make_shared<NodeMap>();

ShowMovieController::ShowMovieController() {
    BindOp("OnClickShow", [this] { OnClickShow(); });
    BindOp("Hide", [this] { Hide(); });
    BindOp("View", [this] { View(); });
}

engine::Task ShowMovieController::OnActiveLayout() {
    popupGO = ObjectController::TakeAllGameObject(&node());
    const bool japanese = Initializer::IsJapanese();
    TextOf(popupGO->Get("Text"))->text = japanese ? kTextJapanese : kTextOverseas;
    TextOf(popupGO->Get("LabelYes"))->text = japanese ? "見る" : "Watch";
    TextOf(popupGO->Get("LabelNo"))->text = japanese ? "やめる" : "Cancel";
    co_await engine::NextFrame();
}

void ShowMovieController::OnClickShow() {
    engine::Log("Tester OnClickShow");
    Hide();  // gone before the video starts
    Sound::StopAllSE();
    Sound::StopBGM(0.5);
    AdController::ShowMovieAd();
}

void ShowMovieController::Hide() { engine::World::Current()->Destroy(&node()); }
