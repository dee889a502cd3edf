#include "engine/platform/WebStorage.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine::Platform::WebStorage {

void Persist() {
#ifdef __EMSCRIPTEN__
    // The page's script owns the mount and coalesces copies (scripts/web/pre.js).
    EM_ASM({
        if (Module.plonkettPersist) Module.plonkettPersist();
    });
#endif
}

} // namespace Engine::Platform::WebStorage
