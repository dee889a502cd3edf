#include "engine/app/WebPage.h"
#ifdef __EMSCRIPTEN__
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/WebStorage.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/video/Window.h"
#include <SDL.h>
#include <emscripten.h>
#include <string>

// The console's level for each line (0 debug, 1 info, 2 warning, 3 error): info is not a warning, as the
// module's stderr would make it.
EM_JS(void, plonkett_console, (int level, const char* line), {
    const text = UTF8ToString(line);
    if (level >= 3)
        console.error(text);
    else if (level == 2)
        console.warn(text);
    else if (level == 1)
        console.info(text);
    else
        console.log(text);
});

namespace Engine::WebPage {

namespace {

struct Page {
    std::unique_ptr<Runtime> runtime;
    RunHooks hooks;
    RunStats stats;
    std::string statusText;
    bool paused = false; ///< the browser calls no frames until the page resumes them
};
Page* sPage = nullptr;

void EngineLine(LogLevel level, const char* line) {
    plonkett_console(static_cast<int>(level), line);
}

void SdlLine(void*, int, SDL_LogPriority priority, const char* message) {
    const int level = priority >= SDL_LOG_PRIORITY_ERROR  ? 3
                      : priority == SDL_LOG_PRIORITY_WARN ? 2
                      : priority == SDL_LOG_PRIORITY_INFO ? 1
                                                          : 0;
    plonkett_console(level, message);
}

// The page sets this while its "turn your phone" card covers the game.
bool Held() {
    return EM_ASM_INT({ return Module.plonkettHeld ? 1 : 0; }) != 0;
}

void End(Page& p) {
    emscripten_cancel_main_loop();
    Runtime& runtime = *p.runtime;
    p.stats.exitReason = runtime.GetSystem<InputSystem>().quitReason();
    if (p.hooks.finished) p.hooks.finished(p.stats);
    Window::Close();
    PlayerPrefs::Close();
    Platform::WebStorage::Persist();
    EM_ASM({
        if (Module.onGameQuit) Module.onGameQuit();
    });
}

void Frame() {
    Page& p = *sPage;
    if (Held()) {
        // Nothing to draw behind the card: no frames at all until the page resumes them.
        p.paused = true;
        emscripten_pause_main_loop();
        return;
    }
    if (p.runtime->quitRequested()) {
        End(p);
        return;
    }
    p.runtime->Step();
    if (++p.stats.frames == 1)
        EM_ASM({
            if (Module.onFirstFrame) Module.onFirstFrame();
        });
    p.stats.simulatedSeconds = static_cast<double>(Time::time());
}

} // namespace

void UseConsole() {
    Log::SetEchoSink(&EngineLine);
    SDL_LogSetOutputFunction(&SdlLine, nullptr);
}

void InnerSize(int& width, int& height) {
    // The canvas's box, which the page keeps clear of a phone's notch and rounded corners.
    width =
        EM_ASM_INT({ return Math.round(Module.canvas.getBoundingClientRect().width) || window.innerWidth; });
    height = EM_ASM_INT(
        { return Math.round(Module.canvas.getBoundingClientRect().height) || window.innerHeight; });
}

void Run(std::unique_ptr<Runtime> runtime, RunHooks hooks, const std::function<void()>& start) {
    sPage = new Page{std::move(runtime), std::move(hooks), {}, {}};
    SceneManager::sceneLoaded().Add(
        [](Scene& scene, LoadSceneMode) { sPage->stats.scenes.push_back(scene.name()); });
    if (sPage->hooks.started) sPage->hooks.started();
    start();
    emscripten_set_main_loop(&Frame, 0, 1);
    __builtin_unreachable();
}

} // namespace Engine::WebPage

using namespace Engine;

extern "C" {

/// The run so far as one JSON object (the game's summary), for the page's tests.
EMSCRIPTEN_KEEPALIVE const char* plonkett_web_status() {
    if (!WebPage::sPage) return "{}";
    WebPage::Page& p = *WebPage::sPage;
    p.statusText = p.hooks.status ? p.hooks.status(p.stats) : std::string("{}");
    return p.statusText.c_str();
}

/// A stored value written as text ("1", "0.5", or the text itself), or empty when the key is missing.
EMSCRIPTEN_KEEPALIVE const char* plonkett_web_pref(const char* key) {
    static std::string text;
    text = PlayerPrefs::GetAsText(key);
    return text.c_str();
}

/// The card that held the frames is gone: the browser calls them again.
EMSCRIPTEN_KEEPALIVE void plonkett_web_resume() {
    if (!WebPage::sPage || !WebPage::sPage->paused) return;
    WebPage::sPage->paused = false;
    emscripten_resume_main_loop();
}

/// The page was hidden (1) or shown again (0): the same events a phone sends, through SDL's queue so that
/// the focus loss and its saves run at once, before the browser may stop the page.
EMSCRIPTEN_KEEPALIVE void plonkett_web_background(int hidden) {
    SDL_Event e{};
    e.type = hidden ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
    SDL_PushEvent(&e);
}
}
#endif
