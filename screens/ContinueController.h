#pragma once
// The popup that asks before a saved game is erased for a new one.
#include "engine/Registry.h"
#include "frame/PopupController.h"
#include "frame/ObjectController.h"

class ContinueController : public PopupController<ContinueController> {
    ENGINE_COMPONENT(ContinueController)
public:
    ContinueController();

    void OnClickButtonYes();
    void OnClickButtonNo();

    static constexpr const char* kTextJapanese =
        "途中までの保存データがあります。\n最初から始める場合保存データは\n削除されます。\nよろしいですか？";
    static constexpr const char* kTextOverseas = "May I erase the data in the middle of the game?";
};
