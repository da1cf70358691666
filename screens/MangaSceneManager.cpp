/*
 * Pages a strip of pictures by sliding it sideways, with clickCount as the one record of the
 * current page. OnActiveLayout picks the strip from the GameClear flag and resets the count. The
 * buttons then change the count, and MoveStrip derives the position and the return button from it.
 * Next on the last page changes scene instead.
 */
#include "screens/MangaSceneManager.h"

#include <nlohmann/json.hpp>

#include "engine/Tween.h"
#include "engine/World.h"
#include "frame/ClickEvent.h"
#include "frame/Sound.h"
#include "frame/UserData.h"
#include "frame/NodeParts.h"
#include "services/AdController.h"

ENGINE_REGISTER_COMPONENT(MangaSceneManager);

MangaSceneManager::MangaSceneManager() {
    BindOp("OnClickButtonNext", [this] { OnClickButtonNext(); });
    BindOp("OnClickButtonReturn", [this] { OnClickButtonReturn(); });
    BindOp("OpenPopupSynopsis", [this] { OpenPopupSynopsis(); });
}

void MangaSceneManager::Configure(const nlohmann::json& f) { popup = f.value("popup", popup); }

engine::Task MangaSceneManager::OnActiveLayout() {
    // This component may sit on the canvas itself or elsewhere in the scene, so its own node is
    // tried before the search by name.
    engine::Node* canvas = node().name() == "CanvasManga" ? &node() : engine::World::Current()->FindByName("CanvasManga");
    if (!canvas) throw engine::ContentError("the story scene has no node CanvasManga");
    GO = ObjectController::TakeAllGameObject(canvas);

    Sound::StopAllSound();
    Sound::PlayBGM("manga", 1);

    // Page buttons take quick successive taps.
    ClickEvent::SetOnClickEvent(GO->Get("ButtonNext"), [this] { OnClickButtonNext(); }, true, 0);
    ClickEvent::SetOnClickEvent(GO->Get("ButtonReturn"), [this] { OnClickButtonReturn(); }, true, 0);

    status = UserData::GetFlag("GameClear") ? "Ending" : "Opening";
    const bool opening = status == "Opening";
    GO->Get("Opening")->SetActive(opening);
    GO->Get("Ending")->SetActive(!opening);
    engine::Node* strip = GO->Get(status);
    // The strip is kept as a handle for the later moves. Its position and clickCount must start at
    // zero together, since MoveStrip computes the place from the count alone.
    moveTF = strip->handle();
    strip->localPosition = {0, 0, 0};
    clickCount = 0;

    AdController::HideBottomBanner();
    AdController::HideTopBanner();
    AdController::HideCompanyBanner();
    co_await engine::NextFrame();
}

void MangaSceneManager::OnClickButtonNext() {
    Sound::PlaySE("pyoko", 1);
    // clickCount starts at 0, so a maximum of 5 means six pages: five taps reach the last one and
    // the sixth leaves.
    if (status == "Opening" && clickCount >= openingMax) {
        ChangeScene("GameScene");
        return;
    }
    if (status == "Ending" && clickCount >= endingMax) {
        ChangeScene("ClearScene");
        return;
    }
    ++clickCount;
    MoveStrip();
}

void MangaSceneManager::OnClickButtonReturn() {
    Sound::PlaySE("pyoko", 1);
    if (clickCount == 0) return;
    --clickCount;
    MoveStrip();
}

// The target comes from the count, not from where the strip is now, so a tap during the
// half-second slide still ends on a whole page. With moveDistance -1000, count 2 gives x = -2000.
void MangaSceneManager::MoveStrip() {
    movePosition = moveDistance * static_cast<float>(clickCount);
    engine::World::Current()->tweens().Play(engine::LocalMove(&*moveTF, {movePosition, 0, 0}, 0.5));
    SetButtonReturn();
}

// There is nothing before page 0, so the return button shows only from the second page on.
void MangaSceneManager::SetButtonReturn() {
    if (status == "Opening" || status == "Ending") GO->Get("ButtonReturn")->SetActive(clickCount != 0);
}

void MangaSceneManager::OpenPopupSynopsis() {
    engine::World::Current()->Instantiate("Prefabs/Popup/Popup_Synopsis", Below(node(), popup));
}
