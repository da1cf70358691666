#pragma once
// The message line of the play screen ("TextArea"): one tap text at a time,
// plain ("NormalText") or with an item icon ("IconText"), with its sound. A
// tap on the line closes it and any popup, or moves on to the text's next
// part ("<id>Continuation<n>") where the text has one.
#include <cstdint>
#include <string>

#include "engine/Handle.h"
#include "engine/components/Text.h"
#include "play/TapTextSettingBase.h"

class GameManager;

class MessageLine {
public:
    explicit MessageLine(GameManager& screen) : screen_(screen) {}
    MessageLine(const MessageLine&) = delete;
    MessageLine& operator=(const MessageLine&) = delete;

    engine::Ref<engine::Text> normalTapTM, iconTapTM;  // taken at the screen's start-up
    TapTextSettingBase tapTextData;  // the text shown
    std::string baseId;              // the id the shown chain started from
    int32_t tapTextCount = 0;        // the follow-up shown, 0 for the first part

    // Takes the line's text nodes from the screen's interface.
    void Attach();
    void ShowTapText(const std::string& textId);
    void HideTapText();
    void ChangeTapText(const std::string& base);

private:
    void ShowTapTextData();
    GameManager& screen_;  // the owner: the line lives and dies with it
};
