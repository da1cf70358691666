#pragma once
// The story scene ("MangaScene"): a strip of comic pages paged with the next
// and return buttons. Before the first play it shows the six opening pages and
// leads to the play screen; once the game is cleared ("GameClear") it shows
// the five ending pages and leads to the clear screen.
#include <string>

#include "engine/Registry.h"
#include "frame/LayoutController.h"
#include "frame/ObjectController.h"

class MangaSceneManager : public LayoutController {
    ENGINE_COMPONENT(MangaSceneManager)
public:
    MangaSceneManager();
    void Configure(const nlohmann::json& fields) override;
    engine::Task OnActiveLayout() override;

    void OnClickButtonNext();
    void OnClickButtonReturn();
    void SetButtonReturn();
    void OpenPopupSynopsis();

    NodeMapPtr GO = std::make_shared<NodeMap>();
    std::string status;
    float moveDistance = -1000;
    engine::NodeHandle moveTF;
    int32_t clickCount = 0;
    std::string popup = "Popup";  // path below this node, set in the layout
    int32_t openingMax = 5;
    int32_t endingMax = 4;
    float movePosition = 0;

private:
    void MoveStrip();
};
