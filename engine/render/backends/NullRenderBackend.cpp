#include "engine/render/backends/NullRenderBackend.h"
#include "engine/input/Screen.h"

namespace Engine {

void NullRenderBackend::GetOutputSize(int& width, int& height) const {
    // Cameras ask for the size many times a frame: one screen look-up for both.
    if (mWidth > 0 && mHeight > 0) {
        width = mWidth;
        height = mHeight;
        return;
    }
    int screenWidth = 0, screenHeight = 0;
    Screen::GetSize(screenWidth, screenHeight);
    width = mWidth > 0 ? mWidth : screenWidth;
    height = mHeight > 0 ? mHeight : screenHeight;
}

} // namespace Engine
