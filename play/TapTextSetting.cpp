#include "play/TapTextSetting.h"

#include "engine/Errors.h"
#include "frame/Initializer.h"

ENGINE_REGISTER_COMPONENT(TapTextSetting);

namespace {

struct Row {
    const char* id;
    int32_t room;
    const char* text;
    const char* se;
};

// Room 0 = any room.
constexpr Row kJapanese[] = {
    {"QuestClear", 0, "正解にゃ", "answer"},
    {"QuestFailure", 0, "ハズレにゃ", "hazure"},
    {"PowerOFF", 0, "電源が入っていないようだ", ""},
    {"GetItemMeatBun", 1, "冷めた肉まんを手に入れた", "item_get"},
    {"GetItemBattery", 1, "乾電池を手に入れた", "item_get"},
    {"GetItemIron", 2, "鉄を手に入れた", "item_get"},
    {"GetItemShowcaseKey", 2, "カギを手に入れた", "item_get"},
    {"GetItemStonePlate3", 2, "石版を手に入れた", "item_get"},
    {"GetItemLaserGun", 2, "レーザーガンを手に入れた", "item_get"},
    {"BedQuestClearBefore", 2, "レーザーガンが保管されている", ""},
    {"OnClickBoss", 2, "手術台に固定されているようだ", ""},
    {"GetItemButton", 2, "ボタンを手に入れた", "item_get"},
    {"OnClickInAlien", 2, "宇宙人が集まっている。近寄るのはやめよう", ""},
    {"UseItemPanelBefore", 2, "何か差し込めそうだ", ""},
    {"OnClickItemMachineDoorClose", 2, "扉がしまっているようだ", ""},
    {"BedQuestClear", 2, "ガラス扉が開いたにゃ～", "answer"},
    {"GetItemAntenna", 3, "アンテナを手に入れた", "item_get"},
    {"OnClickBase", 3, "この物体はなんだろう？", ""},
    {"UseItemShowcaseKeyBefore", 3, "カギがかかっているようだ", ""},
    {"GetItemStonePlate", 3, "石版を手に入れた", "item_get"},
    {"OnClickOtherTreasure", 3, "宝物だろうか？取るのはやめておこう", ""},
    {"GetItemKeyPanel", 3, "カギの設計図を手に入れた", "item_get"},
    {"OnClickMonitorR3", 3, "宇宙語かな？", ""},
    {"OnClickMonitorSandstorm", 4, "電波が悪いようだ", ""},
    {"OnClickMonitorR4", 4, "どういう意味だろう", ""},
    {"MisteryCircleQuestClearBefore", 4, "ロックがかかっているようで開かない", ""},
    {"UseItemStonePlate", 4, "どこかの電源が入ったようだ", "startup"},
    {"UseItemStonePlate3", 4, "セキュリティーが解除されたようだ", "startup"},
    {"NotFitStonePlate", 4, "どうも違うみたいだ", ""},
    {"UseItemStonePlateBefore", 4, "何かのマークが刻まれている", ""},
    {"NotFitDriver", 4, "刃先の形が違うようだ", ""},
    {"GetItemLever", 4, "レバーを手に入れた", "item_get"},
    {"UseItemDriverBefore", 4, "ネジで止められている", ""},
    {"OnClickLever", 4, "別の部屋から大きな音がした", "lever"},
    {"GetItemDriver", 5, "ドライバーを手に入れた", "item_get"},
    {"GravityStonePlatePanel", 5, "物が載っていて取れない", ""},
    {"GetItemStonePlatePanel", 5, "石版の設計図を手に入れた", "item_get"},
    {"GetItemMemo", 5, "メモを手に入れた", "item_get"},
    {"UseItemFloorDoorKeyBefore", 6, "カギがかかっているようだ", ""},
    {"GetItemTelescope", 6, "望遠鏡を手に入れた", "item_get"},
    {"UseItemTelescopeBefore", 6, "これでは見れない", ""},
    {"UseItemTelescope", 6, "これでよし！", "board"},
    {"GetItemSaturn", 6, "土星のオブジェを手に入れた", "item_get"},
    {"UseItemButtonBefore", 7, "ボタンがない、これでは使えない", ""},
    {"UseItemMeatBun", 7, "肉まんが温まったようだ", "microwave"},
    {"GetItemHotMeatBun", 7, "温かい肉まんを手に入れた", "item_get"},
    {"UseItemHotMeatBunBefore", 7, "温めた方がよさそうだ", ""},
    {"UseItemHotMeatBun", 7, "美味しそうな肉まんだ", "mono_in"},
    {"OnClickAlien", 7, "今のうちにあの猫を助けよう！", ""},
    {"MemoQuestClearBefore", 8, "ロックがかかっているようで開かない", ""},
    {"GetItemStonePlate2", 8, "石版を手に入れた", "item_get"},
    {"UseItemSaturnBefore", 8, "この形どこかで・・・", ""},
    {"GetItemBlackLight", 9, "ブラックライトを手に入れた", "item_get"},
    {"OnClickInfrared", 9, "赤外線がはられている", ""},
    {"OnClickEscapePod", 9, "なにか忘れてるような・・・", ""},
    {"OnClickMeteorite", 10, "触るのはやめておこう", ""},
    {"GetItemMeteorite", 10, "隕石を手に入れた", "item_get"},
    {"OnClickSpace", 10, "宇宙空間が広がっている", ""},
    {"GetItemFloorDoorKey", 10, "カギを手に入れた", "item_get"},
    {"OnClickWhiteCatR1", 1, "ここはどこにゃ～", ""},
    {"OnClickWhiteCatR2", 2, "手遅れだったにゃ～", ""},
    {"OnClickWhiteCatR3", 3, "ここはどこにゃ～", ""},
    {"OnClickWhiteCatR7", 7, "帰りたいにゃ～", ""},
    {"OnClickWhiteCatR9Before", 9, "も、もう駄目にゃ～", ""},
    {"OnClickWhiteCatR9After", 9, "帰るにゃ～！", ""},
    {"OnClickWhiteCatR10", 10, "疲れたにゃ～", ""},
};

constexpr Row kOverseas[] = {
    {"QuestClear", 0, "Correct!", "answer"},
    {"QuestFailure", 0, "Miss!!", "hazure"},
};

template <size_t N>
void Fill(std::map<std::string, TapTextSettingBase>& table, const Row (&rows)[N]) {
    for (const Row& r : rows) table[r.id] = TapTextSettingBase{r.id, r.room, r.text, "", r.se, false};
}

}  // namespace

TapTextSetting::TapTextSetting() {
    Fill(tapTextSetting, kJapanese);
    Fill(tapTextSetting_Overseas, kOverseas);
}

TapTextSettingBase TapTextSetting::GetTapTextData(const std::string& textID) const {
    const TapTextSettingBase* row = nullptr;
    if (!Initializer::IsJapanese()) {
        const auto overseas = tapTextSetting_Overseas.find(textID);
        if (overseas != tapTextSetting_Overseas.end()) row = &overseas->second;
    }
    // Overseas mode shows the Japanese row until the text has an English one.
    if (!row) {
        const auto japanese = tapTextSetting.find(textID);
        if (japanese == tapTextSetting.end()) throw engine::ContentError("no tap text " + textID);
        row = &japanese->second;
    }
    TapTextSettingBase record = *row;
    record.id = textID;
    return record;
}
