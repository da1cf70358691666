#include "engine/SaveLock.h"

// In a browser the page takes the save's lock (the Web Locks API, one holder
// across the tabs of the game) before it starts the game, and tells it here
// through Module.saveLock: "held", or "elsewhere" for a tab that plays as a
// guest. Without a page (the node build) the process is alone on its files.
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include "engine/Log.h"

namespace engine {

SaveLockResult LockSave(const std::string& savePath) {
    const int elsewhere = EM_ASM_INT({ return typeof Module !== 'undefined' && Module['saveLock'] === 'elsewhere' ? 1 : 0; });
    if (!elsewhere) return SaveLockResult::Owned;
    Log("save lock: " + savePath + " is in use by the game in another tab");
    return SaveLockResult::HeldElsewhere;
}

void UnlockSave(const std::string&) {}

}  // namespace engine
#endif
