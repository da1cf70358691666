/*
 * Keeps album pictures as numbered files and the number of each slot in the user data. NewPhoto
 * hands out a number, the caller writes the picture to FileOf that number, and Put assigns it to a
 * slot or Discard drops it. Slots are read through PhotoIn, which treats a slot out of range or a
 * negative value as empty. Making the directory and deleting files both require an open save
 * store.
 */
#include "frame/PhotoStore.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Snapshot.h"
#include "engine/store/KeyValueStore.h"
#include "frame/UserData.h"

namespace fs = std::filesystem;

namespace {
std::string SlotKey(int32_t slot) { return "AlbumPhoto" + std::to_string(slot); }
constexpr const char* kLastKey = "AlbumPhotoLast";

// A session that does not write its save (another copy owns it, or it can
// only be read) leaves the album's files alone too: they are the owner's.
bool FilesWritable() { return engine::SaveStore().IsOpen(); }

void RemoveFile(const std::string& file) {
    if (!FilesWritable()) return;
    std::error_code ec;
    // A file already gone is no error: fs::remove leaves ec clear, so only real failures are
    // logged.
    fs::remove(file, ec);
    if (ec) engine::Log("cannot delete the photo " + file + ": " + ec.message());
}
}  // namespace

// Beside the save that names the photos ("save.db" → "save_album/"), so an
// album always travels with its own save.
std::string PhotoStore::Directory() {
    const std::string& save = engine::SaveStore().Path();
    if (save.empty()) return engine::Platform::DataDirectory() + "album/";
    const fs::path path(save);
    // "data/save.db" has the parent "data" and the stem "save", giving "data/save_album/". FileOf
    // appends the file name directly, hence the final slash.
    return (path.parent_path() / (path.stem().string() + "_album")).string() + "/";
}

int32_t PhotoStore::PhotoIn(int32_t slot) {
    if (slot < 1 || slot > kSlots) return 0;
    return std::max(0, UserData::GetInt(SlotKey(slot)));
}

int32_t PhotoStore::Count() {
    int32_t n = 0;
    for (int32_t s = 1; s <= kSlots; ++s) n += PhotoIn(s) > 0;
    return n;
}

int32_t PhotoStore::FreeSlot() {
    for (int32_t s = 1; s <= kSlots; ++s)
        if (PhotoIn(s) == 0) return s;
    return 0;
}

int32_t PhotoStore::NewPhoto() {
    if (!FilesWritable()) return 0;
    const int32_t photo = std::max(0, UserData::GetInt(kLastKey)) + 1;
    // The number is used up before any picture exists, so an abandoned photo leaves a gap: after 7
    // comes 8, then 9 even if 8 was never put.
    UserData::SetInt(kLastKey, photo);
    std::error_code ec;
    fs::create_directories(Directory(), ec);
    if (ec) engine::Log("cannot make the album directory " + Directory() + ": " + ec.message());
    return photo;
}

std::string PhotoStore::FileOf(int32_t photo) { return Directory() + "photo" + std::to_string(photo) + ".png"; }

void PhotoStore::Put(int32_t slot, int32_t photo) {
    if (slot < 1 || slot > kSlots) return;
    const int32_t old = PhotoIn(slot);
    UserData::SetInt(SlotKey(slot), photo);
    // Putting the same photo again must not delete its own file. With 5 in the slot and 9 coming
    // in, the slot names 9 before photo5.png goes.
    if (old > 0 && old != photo) RemoveFile(FileOf(old));
}

void PhotoStore::Delete(int32_t slot) {
    const int32_t old = PhotoIn(slot);
    if (old == 0) return;
    UserData::SetInt(SlotKey(slot), 0);
    RemoveFile(FileOf(old));
}

void PhotoStore::Discard(int32_t photo) {
    for (int32_t s = 1; s <= kSlots; ++s)
        if (PhotoIn(s) == photo) return;  // still in the album
    RemoveFile(FileOf(photo));
}

engine::SpritePtr PhotoStore::Load(int32_t slot) {
    const int32_t photo = PhotoIn(slot);
    if (photo == 0) return nullptr;
    auto sprite = engine::LoadPictureSprite(FileOf(photo));
    if (!sprite) engine::Log("写真" + std::to_string(slot) + "を読めない: 空の枠を表示");
    return sprite;
}

void PhotoStore::EraseFiles() {
    if (!FilesWritable()) return;
    std::error_code ec;
    fs::remove_all(Directory(), ec);
    if (ec) engine::Log("cannot delete the album " + Directory() + ": " + ec.message());
}

void PhotoStore::Prune() {
    if (!FilesWritable()) return;
    std::set<std::string> named;
    for (int32_t s = 1; s <= kSlots; ++s)
        if (const int32_t p = PhotoIn(s)) named.insert(fs::path(FileOf(p)).filename().string());
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Directory(), ec)) {
        const std::string name = entry.path().filename().string();
        // Only names starting with "photo" are candidates, so other files in the directory stay.
        // Bare file names are compared, so the iterator may spell the path differently from
        // FileOf.
        if (name.rfind("photo", 0) == 0 && !named.count(name)) RemoveFile(entry.path().string());
    }
}
