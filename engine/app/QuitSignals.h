// The signals that ask a process to stop (SIGTERM, SIGINT, SIGHUP) end a run as a quit does, with
// its saves: the handler only notes the signal, and the main loop reads the note between frames. A full
// file-size limit (SIGXFSZ) is ignored as well, so that the write fails and the save says so.
#pragma once

namespace Engine::QuitSignals {

/// Catches the signals for the rest of the process: the executable calls it first thing, so that a
/// signal however early or late (a run winding down, static clean-up) ends the process cleanly.
void Catch();
/// The last signal caught, 0 when none.
int caught();
/// "SIGTERM", "SIGINT" or "SIGHUP"; "signal" for any other number.
const char* Name(int signal);

} // namespace Engine::QuitSignals
