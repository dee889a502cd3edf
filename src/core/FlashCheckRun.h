// A run watched for photosensitivity hazards (--flash-report FILE): every frame is rendered offscreen
// and analysed, and at the end the worst second is written as JSON; a breach makes the run exit with 1.
// --menu-tour plays every menu transition in turn, over and over, for the analysis to watch.
#pragma once
#include "engine/app/App.h"
#include <string>

namespace CLI {
class App;
}

namespace Plonkett::Core {

struct FlashCheckOptions {
    /// JSON report file; empty runs no analysis.
    std::string report;
    /// Name of what is checked, written into the report ("Original", "Menus").
    std::string name;
    /// Pixels per side of an analysis cell.
    int cellSize = 2;
    bool menuTour = false;
    /// With the tour: only this group of transitions ("screens", "dialogs", ...); empty plays all.
    std::string tourGroup;
};

class FlashCheckRun {
public:
    static void AddOptions(CLI::App& cli, FlashCheckOptions& options);
    /// Makes `app` render offscreen when a report is asked for.
    static void Apply(const FlashCheckOptions& options, Engine::AppOptions& app);
    /// Adds the analysis and the tour to the game's hooks.
    static Engine::RunHooks Wrap(const FlashCheckOptions& options, Engine::RunHooks hooks);
};

} // namespace Plonkett::Core
