#include "engine/platform/SystemMotion.h"
#include <cstdlib>
#include <cstring>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine::Platform {

bool PrefersReducedMotion() {
#ifdef __EMSCRIPTEN__
    // A page without matchMedia (an old browser) asks for nothing.
    return EM_ASM_INT({
               return window.matchMedia && matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
           }) != 0;
#else
    const char* value = std::getenv("PLONKETT_REDUCED_MOTION");
    return value && std::strcmp(value, "1") == 0;
#endif
}

} // namespace Engine::Platform
