/*
 * Shows one tap text at a time and steps through its follow-ups. ShowTapText starts a chain and
 * HideTapText, on a tap, either moves it on or closes the line. Attach has to run first, since the
 * text references are empty until then.
 */
#include "play/MessageLine.h"

#include "engine/components/Graphic.h"
#include "frame/NodeParts.h"
#include "frame/Sound.h"
#include "play/GameManager.h"

void MessageLine::Attach() {
    normalTapTM = TextOf(screen_.GO->Get("NText"));
    iconTapTM = TextOf(screen_.GO->Get("IText"));
}

void MessageLine::ShowTapText(const std::string& textId) {
    // Looked up first: an unknown id throws here, before the shown text or its chain changes.
    tapTextData = screen_.tapTextSetting->GetTapTextData(textId);
    baseId = textId;
    tapTextCount = 0;  // a new text starts its own chain of follow-ups
    ShowTapTextData();
    screen_.GO->Get("TextArea")->SetActive(true);
    if (!tapTextData.se.empty()) Sound::PlaySE(tapTextData.se, 1);
}

void MessageLine::ShowTapTextData() {
    if (tapTextData.iconImage.empty()) {
        normalTapTM->text = tapTextData.text;
        screen_.GO->Get("NormalText")->SetActive(true);
        screen_.GO->Get("IconText")->SetActive(false);
    } else {
        iconTapTM->text = tapTextData.text;
        engine::Image* icon = ImageOf(screen_.GO->Get("Icon"));
        const auto& atlas = GameManager::iconAtlasSprite;
        icon->SetSprite(atlas ? atlas->GetSprite(tapTextData.iconImage) : nullptr);
        icon->SetNativeSize();
        screen_.GO->Get("IconText")->SetActive(true);
        screen_.GO->Get("NormalText")->SetActive(false);
    }
}

void MessageLine::HideTapText() {
    // With the line hidden nothing happens, so an open popup stays open too.
    if (!screen_.GO->Get("TextArea")->activeSelf()) return;
    screen_.HidePopup();
    if (tapTextData.continuation) {
        // baseId stays the first text's id, so a text X moves on to "XContinuation1" and then
        // "XContinuation2".
        ++tapTextCount;
        ChangeTapText(baseId);
    } else {
        tapTextCount = 0;
        screen_.GO->Get("TextArea")->SetActive(false);
    }
}

void MessageLine::ChangeTapText(const std::string& base) {
    tapTextData = screen_.tapTextSetting->GetTapTextData(base + "Continuation" + std::to_string(tapTextCount));
    ShowTapTextData();
    if (!tapTextData.se.empty()) Sound::PlaySE(tapTextData.se, 1);
}
