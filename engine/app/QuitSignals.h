// The signals that ask a process to stop (SIGTERM, SIGINT, SIGHUP) end a run as a quit does, with
// its saves: the handler only notes the signal, and the main loop reads the note between frames. A full
// file-size limit (SIGXFSZ) is ignored meanwhile, so that the write fails and the save says so.
#pragma once

namespace Engine {

class QuitSignals {
public:
    /// Catches the three signals until destroyed, when the previous handlers come back.
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    /// The last signal caught since the run began, 0 when none.
    static int caught();
    /// "SIGTERM", "SIGINT" or "SIGHUP"; "signal" for any other number.
    static const char* Name(int signal);
};

} // namespace Engine
