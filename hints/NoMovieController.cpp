#include "hints/NoMovieController.h"

#include "engine/World.h"
#include "frame/Initializer.h"
#include "frame/NodeParts.h"

ENGINE_REGISTER_COMPONENT(NoMovieController);

NodeMapPtr NoMovieController::popupGO = std::make_shared<NodeMap>();

NoMovieController::NoMovieController() {
    BindOp("Hide", [this] { Hide(); });
    BindOp("View", [this] { View(); });
}

engine::Task NoMovieController::OnActiveLayout() {
    popupGO = ObjectController::TakeAllGameObject(&node());
    TextOf(popupGO->Get("Text"))->text = Initializer::IsJapanese() ? kTextJapanese : kTextOverseas;
    co_await engine::NextFrame();
}

void NoMovieController::Hide() { engine::World::Current()->Destroy(&node()); }
