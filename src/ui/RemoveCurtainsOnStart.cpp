/*
 * Opens the curtains after a short wait, looking the overlay up only then and skipping a missing
 * one.
 */
#include "ui/RemoveCurtainsOnStart.h"
#include "ui/LoadingOverlay.h"

namespace Plonkett::UI {

Engine::Routine RemoveCurtainsOnStart::Remove() {
    co_await Engine::WaitForNextFrame{};
    co_await Engine::WaitForNextFrame{};
    if (LoadingOverlay* overlay = LoadingOverlay::Instance()) overlay->HideCurtains();
}

} // namespace Plonkett::UI
