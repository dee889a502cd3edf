// The plonkett executable: parse the command line, register the scenes, run.
#include "SceneRegistry.h"
#include "engine/app/App.h"

int main(int argc, char** argv) {
    Engine::AppOptions options;
    if (auto exitCode = Engine::ParseCommandLine(argc, argv, options)) return *exitCode;
    Plonkett::Scenes::RegisterAll();
    return Engine::RunApp(options);
}
