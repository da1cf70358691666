/*
 * Takes a photo in two halves: a tap reserves a photo number and asks for a snapshot of the room
 * and detail layers, and the snapshot's callback later keeps or discards it. The busy_ mark spans
 * the gap, so a second tap is turned away. A kept photo goes into a free album slot; with none
 * free, the album opens with that photo waiting.
 */
#include "play/Camera.h"

#include "engine/Log.h"
#include "engine/Snapshot.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "frame/BlackOutController.h"
#include "frame/NodeParts.h"
#include "frame/PhotoStore.h"
#include "frame/Sound.h"
#include "frame/UserData.h"
#include "play/AlbumController.h"
#include "play/GameManager.h"

namespace {
constexpr const char* kAlbumPopup = "Prefabs/Popup/Popup_Album";
constexpr double kFlashSeconds = 0.3;
}  // namespace

void Camera::OnClickCameraButton() {
    if (UserData::showPopup || UserData::isAnimation || BlackOutController::isBlackOuting || busy_) {
        engine::Log("撮影できない (ポップアップ・アニメーション・ブラックアウト中)");
        return;
    }
    const int32_t photo = PhotoStore::NewPhoto();
    if (photo == 0) {
        engine::Log("撮影できない (保存データに書き込めない)");
        return;
    }
    busy_ = true;
    engine::Node* room = screen_.room.get();
    // The room layer's origin is the middle of the view, so half the view size comes off each
    // axis: a centre of (0, 120) gives an area starting at (-375, -230).
    const engine::Vec2 centre = room->WorldMatrix().Apply({0, 0});
    engine::SnapshotRequest request;
    request.roots = {screen_.room, screen_.detail};
    request.area = {centre.x - kViewWidth / 2, centre.y - kViewHeight / 2, kViewWidth, kViewHeight};
    request.width = kPhotoWidth;
    request.height = kPhotoHeight;
    request.path = PhotoStore::FileOf(photo);
    engine::Ref<GameManager> self(&screen_);
    request.done = [self, photo](bool written) {
        if (self) self->camera.Taken(photo, written);
        else PhotoStore::Discard(photo);  // the screen went first
    };
    engine::Snapshots::Request(std::move(request));
}

void Camera::Taken(int32_t photo, bool written) {
    // Cleared before the result is looked at, so a failed write does not leave the camera locked.
    busy_ = false;
    if (!written) {
        engine::Log("写真を保存できない");
        PhotoStore::Discard(photo);
        return;
    }
    Sound::PlaySE("shutter", 1);
    Flash();
    if (const int32_t slot = PhotoStore::FreeSlot()) PhotoStore::Put(slot, photo);
    else OpenAlbum(photo);
}

void Camera::Flash() {
    engine::Node* flash = screen_.GO->Get("ShutterFlash");
    GraphicOf(flash)->color.a = 0.85f;
    flash->SetActive(true);
    engine::World& world = *engine::World::Current();
    // A flash still fading from the photo before would otherwise switch the node off in the middle
    // of this one.
    world.tweens().KillTweensOf(flash);
    const engine::NodeHandle h = flash->handle();
    world.tweens()
        .NewSequence(flash)
        .Append(engine::Fade(flash, 0, kFlashSeconds))
        .AppendCallback([h] {
            if (h.alive()) h->SetActive(false);
        })
        .Play();
}

void Camera::OnClickAlbumButton() {
    if (UserData::showPopup || UserData::isAnimation || BlackOutController::isBlackOuting) return;
    Sound::PlaySE("pyoko", 1);
    OpenAlbum(0);
}

void Camera::OpenAlbum(int32_t replacing) {
    // Set before the popup is built, which learns the number only through this static; a plain
    // album writes 0 over any earlier one.
    AlbumController::nextReplacement = replacing;
    engine::World::Current()->Instantiate(kAlbumPopup, screen_.popup.get());
    UserData::showPopup = true;
}
