#include "rooms/RoomController.h"

#include "engine/Errors.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/components/Graphic.h"
#include "frame/ClickEvent.h"
#include "frame/NodeParts.h"
#include "frame/Sound.h"
#include "frame/UserData.h"
#include "play/GameManager.h"

RoomControllerBase::RoomControllerBase(View view) : view_(std::move(view)) {
    BindOp("ChangeImagesByFlag", [this] { ChangeImagesByFlag(); });
}

engine::Task RoomControllerBase::OnActiveLayout() {
    UserData::isDetail = view_.isDetail;

    ClassNodes() = ObjectController::TakeAllGameObject(&node());

    GameManager* manager = GameManager::FindInScene();
    if (!manager) throw engine::ContentError(node().name() + " is shown outside the play screen (no GameManager)");
    gameManager = manager;
    gameManager->SetArrow(view_.arrow);

    for (Tap& tap : Taps()) ClickEvent::SetOnClickEvent(GO(tap.node), std::move(tap.action), tap.chain, 0);

    RestorePuzzle();
    BeforeImages();
    ChangeImagesByFlag();
    AfterStartUp();
    co_return;
}

void RoomControllerBase::ChangeImagesByFlag() {
    if (!rulesRead_) {
        rules_ = Rules();
        rulesRead_ = true;
    }
    for (const FlagRule& rule : rules_)
        if (rule.flag.empty() || Flag(rule.flag)) ApplyRule(rule);
}

void RoomControllerBase::ApplyRule(const FlagRule& rule) {
    for (const auto& name : rule.hide) SetActive(name, false);
    for (const auto& name : rule.show) SetActive(name, true);
    for (const auto& [name, scale] : rule.scale) GO(name)->localScale = scale;
    for (const auto& name : rule.opaque) SetColor(name, {1, 1, 1, 1});
    if (rule.also) rule.also();
}

void RoomControllerBase::SetActive(const std::string& name, bool active) { GO(name)->SetActive(active); }

RoomControllerBase::Tap RoomControllerBase::CloseButton(bool lockedByAnimation) {
    return {"ButtonBatsu", [this, lockedByAnimation] {
                if (lockedByAnimation && UserData::isAnimation) return;
                gameManager->HideDetail();
                PlaySE("pyoko");
            }};
}

std::function<void()> RoomControllerBase::Open(std::string detailName) {
    return [this, detailName = std::move(detailName)] { ShowDetail(detailName); };
}

void RoomControllerBase::ShowDetail(const std::string& detailName) { gameManager->ShowDetail(detailName); }

std::function<void()> RoomControllerBase::Say(std::string textId) {
    return [this, textId = std::move(textId)] { ShowTapText(textId); };
}

void RoomControllerBase::GoToRoom(int32_t roomNumber) {
    UserData::nowRoomNumber = roomNumber;
    gameManager->ChangeRoom(roomNumber);
}

bool RoomControllerBase::Flag(const std::string& name) { return UserData::GetFlag(name); }
void RoomControllerBase::SetFlag(const std::string& name) { UserData::SetFlag(name, true); }
void RoomControllerBase::PlaySE(const std::string& name) { Sound::PlaySE(name, 1); }
void RoomControllerBase::ShowTapText(const std::string& textId) { gameManager->ShowTapText(textId); }

bool RoomControllerBase::RefuseWhenBagFull() {
    if (!Flag("ItemMax")) return false;
    gameManager->IsItemMax();
    return true;
}

bool RoomControllerBase::TakeItem(int32_t itemNumber, const std::string& flag) {
    if (RefuseWhenBagFull()) return false;
    gameManager->GetItem(itemNumber, true);
    SetFlag(flag);
    ShowTapText(flag);
    ChangeImagesByFlag();
    return true;
}

bool RoomControllerBase::ApplyItem(const ItemUse& use) {
    if (use.onlyOnce && Flag(use.flag)) return false;
    if (UserData::selectedItem != use.item) {
        if (!use.beforeText.empty()) ShowTapText(use.beforeText);
        return false;
    }
    gameManager->UseItem(use.keepItem);
    SetFlag(use.flag);
    if (!use.sound.empty()) PlaySE(use.sound);
    if (!use.tapText.empty()) ShowTapText(use.tapText);
    ChangeImagesByFlag();
    return true;
}

bool RoomControllerBase::InBag(int32_t itemNumber) {
    for (int32_t slot = 1; slot <= 6; ++slot)
        if (UserData::GetItemNumber(slot) == itemNumber) return true;
    return false;
}

void RoomControllerBase::LoseItemIfCarried(int32_t itemNumber) {
    if (InBag(itemNumber)) gameManager->LostItem(itemNumber);
}

void RoomControllerBase::MoveTo(const std::string& name, engine::Vec3 to, double seconds) {
    engine::World::Current()->tweens().Play(engine::LocalMove(GO(name), to, seconds));
}

void RoomControllerBase::ScaleTo(const std::string& name, engine::Vec3 to, double seconds) {
    engine::World::Current()->tweens().Play(engine::LocalScale(GO(name), to, seconds));
}

void RoomControllerBase::FadeTo(const std::string& name, float alpha, double seconds) {
    engine::World::Current()->tweens().Play(engine::Fade(GO(name), alpha, seconds));
}

void RoomControllerBase::SetColor(const std::string& name, engine::Color color) {
    GraphicOf(GO(name))->color = color;
}
