#pragma once
// SDL's large allocations (the pixels of pages, textures and the frame) on
// mappings of their own, asked to be backed by huge pages where the system
// allows it. A fresh 16 MB page otherwise costs four thousand page faults
// and the kernel's zeroing of each small page, several times the cost of
// decoding into it; on huge pages that is a few dozen faults. Each block
// goes back to the system when freed, as before. Smaller allocations stay
// with the C library.
#include <cstddef>

namespace engine::large_blocks {

// From here on SDL allocates through these (once; later calls do nothing).
// Under the sanitizers nothing changes, so that they keep seeing every block.
void Install();

// The functions SDL is given, for tests: Allocate(n) of at least kMinimum
// bytes is a block of its own; Release takes both kinds.
constexpr size_t kMinimum = 2u << 20;
void* Allocate(size_t bytes);
void* AllocateZeroed(size_t count, size_t size);
void* Reallocate(void* block, size_t bytes);
void Release(void* block);
// Whether the block is one of ours (mapped on its own).
bool Owns(const void* block);

// Headless runs, where time counts and memory hardly does: blocks from
// kWholeMinimum bytes are mapped on their own too, each rounded up to whole
// huge pages. A page's tail past its last huge page, or a block under one,
// is otherwise faulted in a small page at a time, and on a virtual machine
// each such fault costs microseconds. The smallest a block may be now.
constexpr size_t kWholeMinimum = 256u << 10;
void UseWholeHugePages(bool on);
size_t Minimum();

}  // namespace engine::large_blocks
