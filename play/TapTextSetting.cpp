/*
 * Supplies the message line with its texts, each found by a string id. Two constant arrays, one
 * Japanese and one English, are copied into two maps when the component is built, and
 * GetTapTextData picks one row per request: in overseas mode the English one if it exists,
 * otherwise the Japanese one. The whole row comes from a single table, sound included, so a
 * changed sound has to be entered in both. A new id belongs in the Japanese table first, because
 * the lookup throws without it in Japanese mode.
 */
#include "play/TapTextSetting.h"

#include "engine/Errors.h"
#include "frame/Initializer.h"

ENGINE_REGISTER_COMPONENT(TapTextSetting);

namespace {

// One message as written in the tables below. The entries are filled by position, so a new field
// or a changed order has to be carried through both tables and Fill. The pointers refer to string
// literals, which live as long as the program.
struct Row {
    // The lookup key, matched exactly, upper and lower case included. It has to be unique across
    // the rooms, because the room is no part of the key: the white cat says the same line in rooms
    // 1 and 3 under "OnClickWhiteCatR1" and "OnClickWhiteCatR3".
    const char* id;
    // Only carried along into the record: the lookup does not compare it with the room the player
    // is in.
    int32_t room;
    const char* text;
    // The sound that the message line hands to Sound::PlaySE along with the text. A silent message
    // needs an empty string here, not a null pointer, from which no string can be built.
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

// Overseas mode: the same ids in English, in the cat's voice ("meow" for
// "にゃ"); "Correct!" and "Miss!!" are the puzzles' own words abroad.
constexpr Row kOverseas[] = {
    {"QuestClear", 0, "Correct!", "answer"},
    {"QuestFailure", 0, "Miss!!", "hazure"},
    {"PowerOFF", 0, "There seems to be no power.", ""},
    {"GetItemMeatBun", 1, "Got a cold meat bun.", "item_get"},
    {"GetItemBattery", 1, "Got a battery.", "item_get"},
    {"GetItemIron", 2, "Got some iron.", "item_get"},
    {"GetItemShowcaseKey", 2, "Got a key.", "item_get"},
    {"GetItemStonePlate3", 2, "Got a stone plate.", "item_get"},
    {"GetItemLaserGun", 2, "Got a laser gun.", "item_get"},
    {"BedQuestClearBefore", 2, "A laser gun is kept in here.", ""},
    {"OnClickBoss", 2, "It seems strapped to the operating table.", ""},
    {"GetItemButton", 2, "Got a button.", "item_get"},
    {"OnClickInAlien", 2, "The aliens are gathered here. Better keep away.", ""},
    {"UseItemPanelBefore", 2, "Something could plug in here.", ""},
    {"OnClickItemMachineDoorClose", 2, "The door seems to be shut.", ""},
    {"BedQuestClear", 2, "The glass door opened, meow!", "answer"},
    {"GetItemAntenna", 3, "Got an antenna.", "item_get"},
    {"OnClickBase", 3, "What could this thing be?", ""},
    {"UseItemShowcaseKeyBefore", 3, "It seems to be locked.", ""},
    {"GetItemStonePlate", 3, "Got a stone plate.", "item_get"},
    {"OnClickOtherTreasure", 3, "Treasures, maybe? Better leave them be.", ""},
    {"GetItemKeyPanel", 3, "Got a key blueprint.", "item_get"},
    {"OnClickMonitorR3", 3, "Is that alien writing?", ""},
    {"OnClickMonitorSandstorm", 4, "The signal seems bad.", ""},
    {"OnClickMonitorR4", 4, "What could it mean?", ""},
    {"MisteryCircleQuestClearBefore", 4, "It's locked and won't open.", ""},
    {"UseItemStonePlate", 4, "Something somewhere has powered up.", "startup"},
    {"UseItemStonePlate3", 4, "The security seems to be off.", "startup"},
    {"NotFitStonePlate", 4, "That doesn't seem to be the one.", ""},
    {"UseItemStonePlateBefore", 4, "Some kind of mark is carved here.", ""},
    {"NotFitDriver", 4, "The tip is the wrong shape.", ""},
    {"GetItemLever", 4, "Got a lever.", "item_get"},
    {"UseItemDriverBefore", 4, "It's held in place by screws.", ""},
    {"OnClickLever", 4, "A loud noise came from another room.", "lever"},
    {"GetItemDriver", 5, "Got a screwdriver.", "item_get"},
    {"GravityStonePlatePanel", 5, "Something is sitting on it. Can't take it.", ""},
    {"GetItemStonePlatePanel", 5, "Got a stone plate blueprint.", "item_get"},
    {"GetItemMemo", 5, "Got a memo.", "item_get"},
    {"UseItemFloorDoorKeyBefore", 6, "It seems to be locked.", ""},
    {"GetItemTelescope", 6, "Got a telescope.", "item_get"},
    {"UseItemTelescopeBefore", 6, "Can't look through it like this.", ""},
    {"UseItemTelescope", 6, "That should do it!", "board"},
    {"GetItemSaturn", 6, "Got a Saturn ornament.", "item_get"},
    {"UseItemButtonBefore", 7, "There's no button. It won't work like this.", ""},
    {"UseItemMeatBun", 7, "The meat bun seems nice and warm now.", "microwave"},
    {"GetItemHotMeatBun", 7, "Got a warm meat bun.", "item_get"},
    {"UseItemHotMeatBunBefore", 7, "Better warm it up first.", ""},
    {"UseItemHotMeatBun", 7, "What a tasty-looking meat bun.", "mono_in"},
    {"OnClickAlien", 7, "Now's the chance to save that cat!", ""},
    {"MemoQuestClearBefore", 8, "It's locked and won't open.", ""},
    {"GetItemStonePlate2", 8, "Got a stone plate.", "item_get"},
    {"UseItemSaturnBefore", 8, "I've seen this shape somewhere...", ""},
    {"GetItemBlackLight", 9, "Got a black light.", "item_get"},
    {"OnClickInfrared", 9, "Infrared beams block the way.", ""},
    {"OnClickEscapePod", 9, "I feel like I'm forgetting something...", ""},
    {"OnClickMeteorite", 10, "Better not touch it.", ""},
    {"GetItemMeteorite", 10, "Got a meteorite.", "item_get"},
    {"OnClickSpace", 10, "Outer space stretches out forever.", ""},
    {"GetItemFloorDoorKey", 10, "Got a key.", "item_get"},
    {"OnClickWhiteCatR1", 1, "Where am I, meow?", ""},
    {"OnClickWhiteCatR2", 2, "Too late, meow...", ""},
    {"OnClickWhiteCatR3", 3, "Where am I, meow?", ""},
    {"OnClickWhiteCatR7", 7, "I want to go home, meow...", ""},
    {"OnClickWhiteCatR9Before", 9, "I-I can't go on, meow...", ""},
    {"OnClickWhiteCatR9After", 9, "Let's go home, meow!", ""},
    {"OnClickWhiteCatR10", 10, "I'm so tired, meow...", ""},
};

// Copies one array into a map keyed by id. N is deduced from the array, so rows can be added or
// removed without a count to keep in step, and the two languages may differ in length.
template <size_t N>
void Fill(std::map<std::string, TapTextSettingBase>& table, const Row (&rows)[N]) {
    // Assigning through operator[] means that an id listed twice raises no error: the later row
    // replaces the earlier one. The "GetItemIron" row, for example, becomes the entry under that
    // id with room 2 and the sound "item_get". The two constants are the same for every row.
    for (const Row& r : rows) table[r.id] = TapTextSettingBase{r.id, r.room, r.text, "", r.se, false};
}

}  // namespace

// Both languages are loaded whichever mode is on, so a lookup can follow the mode of the moment
// and fall back without loading anything more.
TapTextSetting::TapTextSetting() {
    Fill(tapTextSetting, kJapanese);
    Fill(tapTextSetting_Overseas, kOverseas);
}

// Returns a copy, so the caller can keep or change it without touching the tables; the message
// line keeps it as its current text. An id that cannot be found throws, so a mistyped one shows up
// at its first use.
TapTextSettingBase TapTextSetting::GetTapTextData(const std::string& textID) const {
    // Points into one of the maps, which this const method leaves unchanged, so it stays valid
    // until the copy below. Null means that no row has been found yet.
    const TapTextSettingBase* row = nullptr;
    // The mode is asked at each call and not stored, so a text looked up after a change of mode
    // follows the new one.
    if (!Initializer::IsJapanese()) {
        const auto overseas = tapTextSetting_Overseas.find(textID);
        if (overseas != tapTextSetting_Overseas.end()) row = &overseas->second;
    }
    // An id added to the Japanese table alone still shows its Japanese text.
    if (!row) {
        const auto japanese = tapTextSetting.find(textID);
        // The English table is no fallback for Japanese mode: an id entered there alone is found
        // overseas and throws here.
        if (japanese == tapTextSetting.end()) throw engine::ContentError("no tap text " + textID);
        row = &japanese->second;
    }
    TapTextSettingBase record = *row;
    // Fill stores each row under its own id, so this normally writes the same string again; it
    // ties the record to the id that was asked for, whatever the row holds.
    record.id = textID;
    return record;
}
