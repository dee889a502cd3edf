// Whether the player asked the system for less motion on screen.
#pragma once

namespace Engine::Platform {

/// In the browser, the page's `prefers-reduced-motion: reduce`; on the desktop, the environment
/// variable PLONKETT_REDUCED_MOTION set to 1 (desktops have no common setting for it).
bool PrefersReducedMotion();

} // namespace Engine::Platform
