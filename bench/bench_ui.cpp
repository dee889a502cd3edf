// Frame cost of the user-interface toolkit: a menu-sized canvas (a scroll view of 200 buttons in a
// horizontal layout, a full-screen touch zone beneath) laid out, hit-tested by a finger dragging across
// it every frame, and drawn on the null backend; and the real main menu once it takes input, drawn the
// same way, on a desktop screen and on a phone's held either way, settled, and the splash before it.
// "allocs/frame" counts heap allocations per frame.
#include "SceneRegistry.h"
#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Screen.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UISystem.h"
#include "support/MeasureFrames.h"
#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

using namespace Engine;

RectTransform* Rect(const char* name, GameObject* parent, Vector2 amin, Vector2 amax, Vector2 pivot,
                    Vector2 pos, Vector2 size) {
    RectTransform* rt = RectTransform::Of(GameObject::Create(name, parent));
    rt->Set(amin, amax, pivot, pos, size);
    return rt;
}

void BM_UIFrame_200Buttons_Dragging(benchmark::State& state) {
    Runtime runtime;
    runtime.GetSystem<RenderSystem>().UseNullBackend(1920, 1080);
    UISystem::Get().SetScreenSize({1920, 1080});
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    auto* events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    Rect("Zone", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})->gameObject()->AddComponent<Image>();
    RectTransform* view = Rect("View", root, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {}, {0, 400});
    view->gameObject()->AddComponent<Image>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = Rect("Content", view->gameObject(), {0, 0}, {0, 1}, {0, 0.5f}, {}, {24000, 0});
    content->gameObject()->AddComponent<HorizontalLayoutGroup>()->SetSpacing(20);
    scroll->SetContent(content);
    int clicks = 0;
    for (int i = 0; i < 200; ++i) {
        RectTransform* item =
            Rect("Item", content->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 300});
        item->gameObject()->AddComponent<Image>();
        item->gameObject()->AddComponent<Button>()->onClick += [&clicks] { ++clicks; };
    }
    for (int i = 0; i < 5; ++i)
        runtime.Step();
    Vector2 p{960, 540};
    events->QueuePointerDown(0, p);
    runtime.Step();
    float dir = -4.0f;
    auto dragOneFrame = [&] {
        p.x += dir;
        if (p.x < 200 || p.x > 1700) dir = -dir;
        events->QueuePointerMove(0, p);
        runtime.Step();
    };
    // One sweep there and back first, so that every button has been entered and left once.
    for (int i = 0; i < 800; ++i)
        dragOneFrame();
    const long long before = Bench::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        dragOneFrame();
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(Bench::Allocations() - before) / static_cast<double>(frames ? frames : 1);
    benchmark::DoNotOptimize(clicks);
}

/// A scene of the menu on a fresh profile after `warmup` frames, on a screen of the given width and height (a
/// phone held upright makes the largest text).
void MenuFrames(benchmark::State& state, const char* scene, int warmup) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const auto dir = std::filesystem::temp_directory_path() / "plonkett-bench-menu";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Platform::SetDataDirectory(dir.string());
    Log::SetEchoLevel(LogLevel::Error);
    Plonkett::Scenes::RegisterAll();
    {
        Runtime runtime(Runtime::Config{1.0f / 60.0f, 7u, true});
        Screen::SetHeadlessResolution(width, height);
        runtime.GetSystem<RenderSystem>().UseNullBackend(width, height);
        SceneManager::LoadScene(scene);
        Bench::MeasureFrames(state, runtime, warmup);
    }
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
}

/// After ten seconds, when its intro animations have finished.
void BM_UIFrame_MainMenu(benchmark::State& state) {
    MenuFrames(state, "MainMenu", 600);
}

/// The splash that opens the game, its big name on screen (a second and a half of it is measured).
void BM_UIFrame_Splash(benchmark::State& state) {
    MenuFrames(state, "Boot", 10);
}

} // namespace

BENCHMARK(BM_UIFrame_200Buttons_Dragging);
BENCHMARK(BM_UIFrame_MainMenu)->Args({1920, 1080})->Args({2532, 1170})->Args({1170, 2532});
BENCHMARK(BM_UIFrame_Splash)->Args({2532, 1170})->Args({1170, 2532})->Iterations(90)->Repetitions(5);
BENCHMARK_MAIN();
