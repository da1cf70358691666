#include "engine/LargeBlocks.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define ESCAPE_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ESCAPE_UNDER_ASAN 1
#endif
#endif

namespace engine::large_blocks {
namespace {

#if defined(__linux__)
// Blocks start on a huge page, so that all of a block but its tail can be one.
constexpr size_t kAlign = 2u << 20;

struct Block {
    void* start;
    size_t length;
};
// A fixed table: no allocation of its own, nothing to destroy at exit. Far
// more than the game ever holds; when it is full the C library takes over.
constexpr size_t kSlots = 256;
Block gBlocks[kSlots];
std::mutex gMutex;
std::atomic<bool> gWhole{false};  // blocks in whole huge pages, from kWholeMinimum bytes

bool Aligned(const void* p) { return (reinterpret_cast<uintptr_t>(p) & (kAlign - 1)) == 0; }

// The table entry of `p`, or nullptr; the caller holds gMutex.
Block* Find(const void* p) {
    for (Block& b : gBlocks)
        if (b.start == p) return &b;
    return nullptr;
}

void* MapBlock(size_t bytes) {
    const size_t page = gWhole ? kAlign : static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t length = (bytes + page - 1) / page * page;
    void* raw = mmap(nullptr, length + kAlign, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    auto* begin = static_cast<char*>(raw);
    char* start = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(begin) + kAlign - 1) & ~(kAlign - 1));
    // Give back the slack on either side of the aligned block.
    if (start > begin) munmap(begin, static_cast<size_t>(start - begin));
    char* end = begin + length + kAlign;
    if (end > start + length) munmap(start + length, static_cast<size_t>(end - (start + length)));
    madvise(start, length, MADV_HUGEPAGE);  // a hint: without huge pages it is an ordinary mapping
    std::lock_guard lock(gMutex);
    if (Block* free = Find(nullptr)) {
        *free = {start, length};
        return start;
    }
    munmap(start, length);
    return nullptr;
}
#endif

}  // namespace

bool Owns(const void* block) {
#if defined(__linux__)
    if (!block || !Aligned(block)) return false;
    std::lock_guard lock(gMutex);
    return Find(block) != nullptr;
#else
    (void)block;
    return false;
#endif
}

void UseWholeHugePages(bool on) {
#if defined(__linux__)
    gWhole = on;
#else
    (void)on;
#endif
}

size_t Minimum() { return gWhole ? kWholeMinimum : kMinimum; }

void* Allocate(size_t bytes) {
#if defined(__linux__)
    if (bytes >= Minimum())
        if (void* block = MapBlock(bytes)) return block;
#endif
    return std::malloc(bytes);
}

void* AllocateZeroed(size_t count, size_t size) {
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    const size_t bytes = count * size;
    if (bytes < Minimum()) return std::calloc(count, size);
    void* block = Allocate(bytes);
    // A fresh mapping reads as zeros already.
    if (block && !Owns(block)) std::memset(block, 0, bytes);
    return block;
}

void* Reallocate(void* block, size_t bytes) {
#if defined(__linux__)
    if (!block) return Allocate(bytes);
    size_t length = 0;
    if (Aligned(block)) {
        std::lock_guard lock(gMutex);
        if (const Block* b = Find(block)) length = b->length;
    }
    if (length > 0) {
        if (bytes <= length && bytes >= Minimum()) return block;
        void* moved = Allocate(bytes);
        if (!moved) return nullptr;  // the old block stays, as realloc leaves it
        std::memcpy(moved, block, std::min(length, bytes));
        Release(block);
        return moved;
    }
#endif
    return std::realloc(block, bytes);
}

void Release(void* block) {
    if (!block) return;
#if defined(__linux__)
    if (Aligned(block)) {
        std::unique_lock lock(gMutex);
        if (Block* b = Find(block)) {
            const Block gone = *b;
            *b = {nullptr, 0};
            lock.unlock();
            munmap(gone.start, gone.length);
            return;
        }
    }
#endif
    std::free(block);
}

void Install() {
#if defined(__linux__) && !defined(ESCAPE_UNDER_ASAN)
    static std::once_flag once;
    // What SDL allocated before is freed through Release too, which hands
    // anything it did not map to the C library.
    std::call_once(once, [] { SDL_SetMemoryFunctions(Allocate, AllocateZeroed, Reallocate, Release); });
#endif
}

}  // namespace engine::large_blocks
