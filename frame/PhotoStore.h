#pragma once
// The clue album's photos: up to twelve small PNG files beside the save in
// the user's data directory ("save_album/" for "save.db"), named in the save.
// Slot n (1..12) holds the photo number under "AlbumPhoto" + n (0: empty);
// the file of photo k is "photo" + k + ".png" there, and "AlbumPhotoLast" is the last number given,
// so a new photo never takes the name of one still on disk.
//
// A photo's file is written before the save names it, and a slot's old file
// is removed only after the save has forgotten it: a crash in between leaves
// at worst a file nobody names, which Prune() removes later.
#include <cstdint>
#include <string>

#include "engine/Resources.h"

class PhotoStore {
public:
    static constexpr int32_t kSlots = 12;

    static int32_t PhotoIn(int32_t slot);  // 0: empty
    static int32_t Count();
    // The lowest empty slot, 0 when the album is full.
    static int32_t FreeSlot();
    // A number for a new photo, and the file to write it to; 0 (no photo) in
    // a session that does not write its save, whose album files are left as
    // they are.
    static int32_t NewPhoto();
    static std::string FileOf(int32_t photo);
    // Puts a written photo into the slot; the photo it replaces is deleted.
    static void Put(int32_t slot, int32_t photo);
    // Empties the slot and deletes its file.
    static void Delete(int32_t slot);
    // Deletes the file of a photo that no slot names (a replacement given up).
    static void Discard(int32_t photo);
    // The slot's picture; nullptr (with a log line) when the file is missing
    // or damaged: the album shows an empty frame.
    static engine::SpritePtr Load(int32_t slot);
    // Deletes every photo file (the save's erase forgets the slots).
    static void EraseFiles();
    // Deletes the files no slot names.
    static void Prune();

private:
    static std::string Directory();
};
