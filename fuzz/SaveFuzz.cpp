// The save loader: any bytes as a save file are opened, read, written and
// closed. A file that is no save is set aside; nothing may crash.
#include "engine/store/KeyValueStore.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    const auto dir = fuzz::FreshScratch();
    const auto file = dir / "save.db";
    fuzz::WriteBytes(file, data, size);
    engine::KeyValueStore store;
    store.Open(file.string());
    (void)store.Get("ItemCount");
    store.Begin();
    store.Set("ItemCount", store.Get("ItemCount") + 1 > 0 ? 1 : 0);
    store.Set("GetItemBattery", 1);
    store.Commit();
    store.Close();
    return 0;
}
