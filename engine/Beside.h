#pragma once
// Work that runs beside the game: opening the save, the sound device and the
// font library, decoding clips and sheets, writing screenshots. Where the
// platform has threads each job gets one and the game goes on; in the
// browser build there are none (threads there need cross-origin isolation
// headers from the host), so the job runs in place, at once, and its future
// is ready when Run returns. Every caller goes through here, so the choice is
// made in one place.
#include <SDL.h>

#include <cstddef>
#include <future>
#include <type_traits>
#include <utility>

namespace engine::beside {

#if defined(__EMSCRIPTEN__)
inline constexpr bool kThreads = false;
#else
inline constexpr bool kThreads = true;
#endif

// How many worker threads a pool that wants `wanted` gets: none without threads.
inline size_t Workers(size_t wanted) { return kThreads ? wanted : 0; }

template <class Work>
auto Run(Work&& work) -> std::future<std::invoke_result_t<std::decay_t<Work>>> {
    using Result = std::invoke_result_t<std::decay_t<Work>>;
    if constexpr (!kThreads) {
        std::packaged_task<Result()> task(std::forward<Work>(work));
        auto done = task.get_future();
        task();
        return done;
    } else {
        return std::async(std::launch::async, [job = std::forward<Work>(work)]() mutable -> Result {
            // SDL's error text lives in the thread's storage, which SDL did not make.
            struct Cleanup {
                ~Cleanup() { SDL_TLSCleanup(); }
            } cleanup;
            return job();
        });
    }
}

}  // namespace engine::beside
