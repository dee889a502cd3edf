#include "engine/app/WebPage.h"
#ifdef __EMSCRIPTEN__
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

namespace Engine::WebPage {

namespace {

struct Page {
    std::unique_ptr<Runtime> runtime;
    RunHooks hooks;
    RunStats stats;
    std::string statusText;
};
Page* sPage = nullptr;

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

void InnerSize(int& width, int& height) {
    width = EM_ASM_INT({ return window.innerWidth; });
    height = EM_ASM_INT({ return window.innerHeight; });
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

/// A stored text value, or empty when the key is not stored as text.
EMSCRIPTEN_KEEPALIVE const char* plonkett_web_pref(const char* key) {
    static std::string text;
    text = PlayerPrefs::GetString(key, "");
    return text.c_str();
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
