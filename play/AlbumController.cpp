#include "play/AlbumController.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Snapshot.h"
#include "frame/Texts.h"
#include "frame/NodeParts.h"
#include "frame/PhotoStore.h"
#include "frame/Sound.h"
#include "frame/UserData.h"

ENGINE_REGISTER_COMPONENT(AlbumController);

int32_t AlbumController::nextReplacement = 0;

namespace {

std::string N(int32_t n) { return std::to_string(n); }

// Sizes of the large view: one photo alone, or two side by side.
constexpr engine::Vec2 kAloneSize{390, 364};
constexpr engine::Vec2 kPairSize{330, 308};
// The centres lie 340 apart, 10 more than the width of 330, which leaves a gap of 10 between the
// two photos.
constexpr float kPairOffset = 170;

const engine::Color kFrameColour{0.227f, 0.255f, 0.565f, 1};    // #3a4190
const engine::Color kSelectedColour{1.0f, 0.827f, 0.302f, 1};   // #ffd34d

}  // namespace

AlbumController::AlbumController()
    : PopupController({{"Title", "Popups.Album.title"},
                       {"LabelDelete", "Popups.Album.delete"}}) {
    for (int32_t s = 1; s <= PhotoStore::kSlots; ++s) BindOp("OnClickFrame" + N(s), [this, s] { OnClickFrame(s); });
    BindOp("OnClickButtonDelete", [this] { OnClickButtonDelete(); });
}

void AlbumController::OnOpen() {
    // Taking the number also resets it to 0, so one waiting photo is handed to one album only.
    replacing = std::exchange(nextReplacement, 0);
    Refresh();
}

void AlbumController::OnClickFrame(int32_t slot) {
    if (replacing) {
        // The new photo takes this frame; the old one is deleted.
        PhotoStore::Put(slot, std::exchange(replacing, 0));
        Sound::PlaySE("pyoko", 1);
        // `replacing` is already 0 here, so Hide closes the popup without discarding the photo
        // just stored.
        Hide();
        return;
    }
    if (PhotoStore::PhotoIn(slot) == 0) return;  // an empty frame
    Sound::PlaySE("pyoko", 1);
    // With {3, 5} shown, a tap on 5 leaves {5}, while a tap on 8 gives {3, 5, 8} and then drops
    // the oldest, leaving {5, 8}.
    if (std::find(shown.begin(), shown.end(), slot) != shown.end()) {
        shown = {slot};
    } else {
        shown.push_back(slot);
        if (shown.size() > 2) shown.erase(shown.begin());
    }
    selected = slot;
    Refresh();
}

void AlbumController::OnClickButtonDelete() {
    if (!selected || replacing) return;
    PhotoStore::Delete(selected);
    std::erase(shown, selected);
    // The selection passes to the photo still shown: with {3, 5} and 5 selected, deleting leaves
    // {3} and selects 3.
    selected = shown.empty() ? 0 : shown.back();
    Refresh();
}

void AlbumController::Hide() {
    // Zeroing the number as it is discarded keeps OnDestroy from discarding the same photo again.
    if (replacing) PhotoStore::Discard(std::exchange(replacing, 0));  // given up
    UserData::showPopup = false;
    PopupControllerBase::Hide();
}

void AlbumController::OnDestroy() {
    // Closed some other way (the screen left): the popup mark goes with it.
    if (replacing) PhotoStore::Discard(std::exchange(replacing, 0));
    UserData::showPopup = false;
}

void AlbumController::Refresh() {
    // Each photo is read once; a photo deleted or replaced lets its picture go.
    std::map<int32_t, engine::SpritePtr> pictures;
    auto picture = [&](int32_t photo, auto load) {
        auto it = pictures_.find(photo);
        return pictures[photo] = it != pictures_.end() ? it->second : load();
    };
    std::vector<engine::SpritePtr> photos(PhotoStore::kSlots + 1);
    for (int32_t s = 1; s <= PhotoStore::kSlots; ++s) {
        if (const int32_t number = PhotoStore::PhotoIn(s)) photos[s] = picture(number, [s] { return PhotoStore::Load(s); });
        engine::Node* photo = GO("Photo_" + N(s));
        ImageOf(photo)->SetSprite(photos[s]);
        photo->SetActive(photos[s] != nullptr);
        GraphicOf(GO("Frame_" + N(s)))->color = s == selected ? kSelectedColour : kFrameColour;
    }
    const char* message = replacing                    ? "Popups.Album.full"
                          : PhotoStore::Count() == 0 ? "Popups.Album.empty"
                                                     : "Popups.Album.browse";
    TextOf(GO("Message"))->text = Texts::Get(message);

    // Large: the photos tapped, or while replacing the new photo waiting.
    std::vector<engine::SpritePtr> large;
    if (replacing)
        large.push_back(picture(replacing, [this] { return engine::LoadPictureSprite(PhotoStore::FileOf(replacing)); }));
    else
        for (int32_t slot : shown) large.push_back(photos[slot]);
    for (size_t i = 0; i < 2; ++i) {
        engine::Node* node = GO("Large_" + N(static_cast<int32_t>(i) + 1));
        node->SetActive(i < large.size());
        auto* image = ImageOf(node);
        if (i >= large.size()) {
            image->SetSprite(nullptr);  // a hidden view holds no picture
            continue;
        }
        image->SetSprite(large[i]);
        // A photo that cannot be read shows its frame empty.
        image->color.a = large[i] ? 1.0f : 0.0f;
        image->hasSize = true;
        const bool pair = large.size() == 2;
        image->size = pair ? kPairSize : kAloneSize;
        node->localPosition.x = pair ? (i == 0 ? -kPairOffset : kPairOffset) : 0;
    }
    GO("ButtonDelete")->SetActive(selected != 0 && !replacing);
    pictures_ = std::move(pictures);
}
