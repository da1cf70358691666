#pragma once
// One process at a time owns a save file: the one that holds its lock, taken
// at start-up and held until the process ends. Another copy of the game
// started on the same save reads it as a guest (KeyValueStore::Access::Guest),
// writes nothing and tells the player so.
//
// On a desktop (SaveLock.cpp) the lock is flock() on a file beside the save
// (the save's name + ".lock"). The system lets it go when the process ends,
// however it ends, so a killed game never leaves a stale lock behind.
//
// A port whose platform keeps its own rule supplies its own definition of
// these two functions in place of SaveLock.cpp (a browser: SaveLockWeb.cpp);
// nothing else of the engine knows how the lock is held. LockSave must answer
// at once: a browser build,
// whose locks (the Web Locks API, one lock per save name across tabs) answer
// asynchronously, asks for its lock before the game starts and answers here
// from what it got.
#include <string>

namespace engine {

enum class SaveLockResult {
    Owned,          // this process owns the save (again, on a second call)
    HeldElsewhere,  // another process holds it: open the save as a guest
};

// Takes the lock of the save at savePath for the rest of the process. When no
// lock can be had for another reason (no lock file can be made beside a save
// in a read-only directory) the answer is Owned: nobody can write there
// either, and the store finds that out for itself.
SaveLockResult LockSave(const std::string& savePath);

// Lets a lock taken by LockSave go (for tests; the process's end does it).
void UnlockSave(const std::string& savePath);

}  // namespace engine
