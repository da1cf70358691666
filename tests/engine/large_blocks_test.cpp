// The allocator SDL is given: large blocks are mappings of their own that
// keep their bytes through a move in either direction across the size where
// they start, read as zeros when asked for zeroed, and anything it did not
// map (the C library's, from before it was installed) is freed as before.
#include "engine/LargeBlocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using namespace engine::large_blocks;

// Fills `n` bytes with a pattern that depends on the position.
void Fill(void* p, size_t n) {
    auto* b = static_cast<unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<unsigned char>(i * 131 + (i >> 12));
}
bool Holds(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i)
        if (b[i] != static_cast<unsigned char>(i * 131 + (i >> 12))) return false;
    return true;
}

// Each test runs in both modes, set here (an application made earlier in
// the same process may have left either).
struct Mode {
    explicit Mode(bool whole) { UseWholeHugePages(whole); }
    ~Mode() { UseWholeHugePages(false); }
};

TEST(LargeBlocks, LargeBlocksAreMappedOnTheirOwnAndSmallOnesAreNot) {
    for (bool whole : {false, true}) {
        const Mode mode(whole);
        const size_t least = whole ? kWholeMinimum : kMinimum;
        EXPECT_EQ(Minimum(), least);
        for (size_t bytes : {size_t(1), least - 1, least, least + 1, kMinimum + 1, size_t(16) << 20, (size_t(16) << 20) + 37}) {
            void* p = Allocate(bytes);
            ASSERT_NE(p, nullptr) << bytes;
#if defined(__linux__)
            EXPECT_EQ(Owns(p), bytes >= least) << whole << " " << bytes;
#endif
            Fill(p, bytes);  // every byte asked for is there to be written
            EXPECT_TRUE(Holds(p, bytes)) << bytes;
            Release(p);
            EXPECT_FALSE(Owns(p)) << "a released block is forgotten: " << bytes;
        }
    }
}

TEST(LargeBlocks, ABlockMadeInOneModeIsGrownAndFreedInTheOther) {
    // A page decoded before the mode changed is freed after it.
    for (bool whole : {false, true}) {
        Mode first(whole);
        void* p = Allocate(kMinimum + 5);
        Fill(p, kMinimum + 5);
        const Mode second(!whole);
        void* q = Reallocate(p, kMinimum * 3);
        ASSERT_NE(q, nullptr);
        EXPECT_TRUE(Holds(q, kMinimum + 5)) << whole;
        Release(q);
        EXPECT_FALSE(Owns(q));
    }
}

TEST(LargeBlocks, ZeroedBlocksReadAsZeros) {
    for (bool whole : {false, true}) {
        const Mode mode(whole);
        // A block released with bytes in it may come back at the same place.
        void* dirty = Allocate(kMinimum * 3);
        std::memset(dirty, 0xAB, kMinimum * 3);
        Release(dirty);
        for (size_t count : {size_t(10), kWholeMinimum / 4 + 3, kMinimum / 4 * 3}) {
            auto* p = static_cast<unsigned char*>(AllocateZeroed(count, 4));
            ASSERT_NE(p, nullptr);
            std::vector<unsigned char> zeros(count * 4, 0);
            EXPECT_EQ(std::memcmp(p, zeros.data(), zeros.size()), 0) << whole << " " << count;
            Release(p);
        }
        EXPECT_EQ(AllocateZeroed(SIZE_MAX / 2, 4), nullptr) << "a size that overflows is refused";
    }
}

TEST(LargeBlocks, ReallocationKeepsTheBytesAcrossTheThreshold) {
    struct Step {
        size_t from, to;
    };
    const Step steps[] = {
        {100, kMinimum * 2},             // a small block grows past the threshold (the C library's still)
        {kMinimum * 2, kMinimum * 5},    // a mapping grows
        {kMinimum * 5, kMinimum + 10},   // shrinks within its mapping
        {kMinimum * 3, 1000},            // leaves the mappings for the C library
    };
    const Mode mode(false);
    for (const Step& s : steps) {
        void* p = Allocate(s.from);
        Fill(p, s.from);
        void* q = Reallocate(p, s.to);
        ASSERT_NE(q, nullptr);
        EXPECT_TRUE(Holds(q, std::min(s.from, s.to))) << s.from << " -> " << s.to;
        Fill(q, s.to);
        Release(q);
    }
    void* fresh = Reallocate(nullptr, kMinimum);
    ASSERT_NE(fresh, nullptr);
    Release(fresh);
}

TEST(LargeBlocks, WhatTheCLibraryAllocatedIsFreedByIt) {
    // Allocated before the allocator was installed: released through it.
    void* small = std::malloc(64);
    void* large = std::malloc(kMinimum * 2);
    Fill(small, 64);
    Fill(large, kMinimum * 2);
    EXPECT_FALSE(Owns(small));
    EXPECT_FALSE(Owns(large));
    Release(small);
    Release(large);
    Release(nullptr);
}

}  // namespace
