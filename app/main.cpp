// The plonkett executable: parse the command line, register the scenes, run (or print the profile).
#include "SceneRegistry.h"
#include "engine/app/App.h"
#include "engine/platform/DataDirectory.h"
#include "persistence/ProfilePrinter.h"
#include <cstdio>

int main(int argc, char** argv) {
    Engine::AppOptions options;
    if (auto exitCode = Engine::ParseCommandLine(argc, argv, options)) return *exitCode;
    if (options.printProfile) {
        const std::string dir = options.dataDir.empty() ? Engine::Platform::DataDirectory() : options.dataDir;
        return Corvane::Persistence::ProfilePrinter::Print(dir, stdout, stderr);
    }
    Plonkett::Scenes::RegisterAll();
    return Engine::RunApp(options);
}
