#include "engine/render/backends/NullRenderBackend.h"
#include "engine/input/Screen.h"

namespace Engine {

void NullRenderBackend::GetOutputSize(int& width, int& height) const {
    width = mWidth > 0 ? mWidth : Screen::width();
    height = mHeight > 0 ? mHeight : Screen::height();
}

} // namespace Engine
