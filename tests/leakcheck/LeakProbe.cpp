// Leaks a block of its own on purpose after bringing up SDL's video and audio, so that a sanitizer run
// shows the leak suppressions hide only the system libraries' reports and not the program's own.
#include <SDL.h>
#include <cstdio>

namespace {
// In a frame of its own, so that no copy of the pointer stays on the live stack.
[[gnu::noinline]] void LoseABlock() {
    volatile char* lost = new char[4096];
    lost[0] = 1;
}
} // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    SDL_Window* window = SDL_CreateWindow("probe", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    LoseABlock();
    return 0;
}
