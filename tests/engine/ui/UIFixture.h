// A screen-sized canvas with an event system, and helpers that build rectangles, images and buttons and
// send made-up pointer input frame by frame.
#pragma once
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "support/EngineFixture.h"
#include <array>
#include <cctype>
#include <string>
#include <vector>

namespace Testing {

/// Screen pixels of a rectangle's corners: bottom-left, top-left, top-right, bottom-right.
inline std::array<Engine::Vector2, 4> ScreenCorners(const Engine::RectTransform* rt,
                                                    const Engine::Camera* cam = nullptr) {
    auto w = rt->GetWorldCorners();
    return {Engine::RectTransform::WorldToScreen(w[0], cam), Engine::RectTransform::WorldToScreen(w[1], cam),
            Engine::RectTransform::WorldToScreen(w[2], cam), Engine::RectTransform::WorldToScreen(w[3], cam)};
}

/// A test-name part made of the letters and digits of a description.
inline std::string CaseName(const std::string& what) {
    std::string out;
    bool up = true;
    for (char ch : what) {
        if (std::isalnum(static_cast<unsigned char>(ch))) {
            out += up ? static_cast<char>(std::toupper(static_cast<unsigned char>(ch))) : ch;
            up = false;
        } else {
            up = true;
        }
    }
    return out;
}

/// Screen point at the centre of the 1920 x 1080 test screen plus an offset.
inline Engine::Vector2 Centre(Engine::Vector2 offset = {}) {
    return {960.0f + offset.x, 540.0f + offset.y};
}

class UITest : public EngineTest {
protected:
    Engine::GameObject* canvasObject = nullptr;
    Engine::Canvas* canvas = nullptr;
    Engine::EventSystem* events = nullptr;

    void SetUp() override {
        Engine::UISystem::Get().SetScreenSize({1920.0f, 1080.0f});
        canvasObject = Engine::GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Engine::Canvas>();
        events = Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    }

    static Engine::UISystem& ui() { return Engine::UISystem::Get(); }

    /// A rectangle under the parent (the canvas when null) with anchors, pivot, position and size.
    Engine::RectTransform* Rect(const char* name, Engine::GameObject* parent, Engine::Vector2 anchorMin,
                                Engine::Vector2 anchorMax, Engine::Vector2 pivot, Engine::Vector2 pos,
                                Engine::Vector2 size) {
        auto* go = Engine::GameObject::Create(name, parent ? parent : canvasObject);
        auto* rt = Engine::RectTransform::Of(go);
        rt->Set(anchorMin, anchorMax, pivot, pos, size);
        return rt;
    }
    /// A centred-anchor rectangle with an image, positioned by its centre relative to the parent centre.
    Engine::Image* Box(const char* name, Engine::Vector2 centre, Engine::Vector2 size,
                       Engine::GameObject* parent = nullptr) {
        auto* rt = Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, centre, size);
        return rt->gameObject()->AddComponent<Engine::Image>();
    }
    /// A full-screen image under the parent.
    Engine::Image* FullScreen(const char* name, Engine::GameObject* parent = nullptr) {
        auto* rt = Rect(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        return rt->gameObject()->AddComponent<Engine::Image>();
    }
    /// A button counting its clicks.
    Engine::Button* CountingButton(const char* name, Engine::Vector2 centre, int* clicks,
                                   Engine::GameObject* parent = nullptr) {
        Engine::Image* img = Box(name, centre, {200, 100}, parent);
        auto* b = img->gameObject()->AddComponent<Engine::Button>();
        b->m_Colors.fadeDuration = 0.0f;
        b->onClick += [clicks] { ++*clicks; };
        return b;
    }

    void Down(int id, Engine::Vector2 p) {
        events->QueuePointerDown(id, p);
        Step();
    }
    void Move(int id, Engine::Vector2 p) {
        events->QueuePointerMove(id, p);
        Step();
    }
    void Up(int id, Engine::Vector2 p) {
        events->QueuePointerUp(id, p);
        Step();
    }
    /// The selected object's name, or "none".
    std::string Selected() const {
        Engine::GameObject* g = events->currentSelectedGameObject();
        return g ? g->name() : "none";
    }
    void Nav(Engine::MoveDirection d) {
        events->QueueNavigate(d);
        Step();
    }
    void Tap(int id, Engine::Vector2 p) {
        events->QueuePointerDown(id, p);
        events->QueuePointerUp(id, p);
        Step();
    }
};

} // namespace Testing
