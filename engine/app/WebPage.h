// The game as a web page (browser build only): the browser calls one frame per animation frame, the
// page's visibility arrives as going to the background and back, and the page's script reads the run's
// status and stored values through a few exported functions (see scripts/web/).
#pragma once
#include "engine/app/App.h"
#include <functional>
#include <memory>

namespace Engine {

class Runtime;

namespace WebPage {

/// Sends the engine's and SDL's log lines to the browser's console, each at its own level.
void UseConsole();

/// The canvas's size in CSS pixels (the page's inner size less a phone's safe-area insets), which the
/// game's window opens at and then follows.
void InnerSize(int& width, int& height);

/// Takes the runtime over, runs the started hook and `start` (which loads the start scene) and hands the
/// frames to the browser. Does not return: the page lives on after main. A quit ends the run as RunApp's end
/// does.
[[noreturn]] void Run(std::unique_ptr<Runtime> runtime, RunHooks hooks, const std::function<void()>& start);

} // namespace WebPage

} // namespace Engine
