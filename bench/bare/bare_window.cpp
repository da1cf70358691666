// The yardstick for the window figures: a bare SDL2 program that opens a
// window of the game's size with the same renderer choice as the game,
// presents cleared frames and ends. `bare_window` presents one (start-up);
// `bare_window --frames N` presents N, a clear and a present each, paced by
// the display as the game's loop is (CPU per frame). With `--picture`, each
// frame also copies one opaque picture over the whole window: the least any
// room costs, since every room's backdrop is such a picture.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <vector>

int main(int argc, char** argv) {
    long frames = 1;
    bool picture = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::max(1L, std::atol(argv[++i]));
        else if (std::strcmp(argv[i], "--picture") == 0) picture = true;
    }
    // The game shows the software renderer's picture with the platform's blit.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 750, 1334,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Texture* backdrop = nullptr;
    if (picture) {
        constexpr int kW = 750, kH = 1334;
        std::vector<Uint32> px(static_cast<size_t>(kW) * kH);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) px[static_cast<size_t>(y) * kW + x] = 0xff000000u | (x * 7 & 0xff) << 16 | (y * 3 & 0xff) << 8 | ((x ^ y) & 0xff);
        backdrop = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kW, kH);
        if (!backdrop || SDL_UpdateTexture(backdrop, nullptr, px.data(), kW * 4) != 0) {
            std::fprintf(stderr, "cannot make the picture: %s\n", SDL_GetError());
            return 1;
        }
        SDL_SetTextureBlendMode(backdrop, SDL_BLENDMODE_NONE);
    }
    SDL_DisplayMode mode{};
    const double period = SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? 1.0 / mode.refresh_rate
                                                                                              : 1.0 / 60;
    const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    for (long i = 0; i < frames; ++i) {
        const Uint64 start = SDL_GetPerformanceCounter();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        if (backdrop) SDL_RenderCopy(renderer, backdrop, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        // Where the present does not wait for the display, sleep out the period.
        const double work = static_cast<double>(SDL_GetPerformanceCounter() - start) / ticks;
        if (i + 1 < frames && work < 0.75 * period) SDL_Delay(static_cast<Uint32>((period - work) * 1000));
    }
    if (backdrop) SDL_DestroyTexture(backdrop);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
