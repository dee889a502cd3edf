// The plonkett executable: parse the command line, register the scenes, run.
#include "SceneRegistry.h"
#include "audio/SoundCheck.h"
#include "engine/app/App.h"

int main(int argc, char** argv) {
    Engine::AppOptions options;
    if (auto exitCode = Engine::ParseCommandLine(argc, argv, options)) return *exitCode;
    if (!options.playSound.empty())
        return Plonkett::SoundCheck::RunPlay(options.playSound, options.assetsDir);
    if (options.renderSound.size() == 2)
        return Plonkett::SoundCheck::RunRender(options.renderSound[0], options.renderSound[1],
                                               options.assetsDir);
    Plonkett::Scenes::RegisterAll();
    return Engine::RunApp(options);
}
