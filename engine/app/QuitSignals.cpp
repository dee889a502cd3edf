#include "engine/app/QuitSignals.h"
#include <csignal>
#include <initializer_list>

namespace Engine::QuitSignals {

namespace {

volatile std::sig_atomic_t sCaught = 0;

[[maybe_unused]] void Note(int signal) {
    sCaught = signal;
}

} // namespace

void Catch() {
#ifndef __EMSCRIPTEN__
    struct sigaction action {};
    action.sa_handler = &Note;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

int caught() {
    return sCaught;
}

const char* Name(int signal) {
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

} // namespace Engine::QuitSignals
