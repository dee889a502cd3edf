/*
 * Turns a stop signal into a number to poll: the constructor clears it and installs the handler
 * that writes it; the destructor restores the saved handlers.
 */
#include "engine/app/QuitSignals.h"
#include <csignal>

namespace Engine {

namespace {

volatile std::sig_atomic_t sCaught = 0;

#ifndef __EMSCRIPTEN__
constexpr int SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};
// Slot i keeps the old action of SIGNALS[i], so the array, list and loop bounds change together.
struct sigaction sPrevious[3];
void (*sXfszPrevious)(int) = SIG_DFL;

void Note(int signal) {
    sCaught = signal;
}
#endif

} // namespace

QuitSignals::QuitSignals() {
    // Cleared before the handlers go in; afterwards it could wipe a signal just caught.
    sCaught = 0;
#ifndef __EMSCRIPTEN__
    struct sigaction action {};
    action.sa_handler = &Note;
    sigemptyset(&action.sa_mask);
    // Lets many interrupted system calls resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < 3; ++i)
        sigaction(SIGNALS[i], &action, &sPrevious[i]);
    // A file that may grow no further fails its write, which the save reports, instead of ending the run.
    sXfszPrevious = std::signal(SIGXFSZ, SIG_IGN);
#endif
}

QuitSignals::~QuitSignals() {
#ifndef __EMSCRIPTEN__
    for (int i = 0; i < 3; ++i)
        sigaction(SIGNALS[i], &sPrevious[i], nullptr);
    std::signal(SIGXFSZ, sXfszPrevious);
#endif
}

// The number outlives the object, until the next constructor clears it.
int QuitSignals::caught() {
    return sCaught;
}

const char* QuitSignals::Name(int signal) {
    switch (signal) {
    case SIGTERM:
        return "SIGTERM";
    case SIGINT:
        return "SIGINT";
    case SIGHUP:
        return "SIGHUP";
    default:
        return "signal";
    }
}

} // namespace Engine
