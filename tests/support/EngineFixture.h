// A fresh runtime per test, stepped by hand with a fixed frame time, and a recorder for callback order.
#pragma once
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Testing {

class EngineTest : public ::testing::Test {
protected:
    Engine::Runtime runtime{Engine::Runtime::Config{1.0f / 60.0f, 12345u, true}};
    /// Tears the scenes down while the derived fixture's members (logs the components write to) still live.
    void TearDown() override { runtime.scenes().UnloadEverything(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            runtime.Step();
    }
    /// A key, or a button of the first pad, pressed in one frame and released in the next.
    void PressKey(Engine::KeyCode key) {
        Engine::Input::InjectKey(key, true);
        Step();
        Engine::Input::InjectKey(key, false);
        Step();
    }
    void PressPad(int button) {
        Engine::Input::InjectPadButton(0, button, true);
        Step();
        Engine::Input::InjectPadButton(0, button, false);
        Step();
    }
};

/// Appends "name:Callback" to a shared list for each lifecycle call.
class Recorder : public Engine::Component {
public:
    explicit Recorder(std::vector<std::string>* log, std::string tagName = {})
        : mLog(log), mTag(std::move(tagName)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (recordUpdates) Note("Update");
        if (onUpdate) onUpdate();
    }
    void FixedUpdate() override {
        if (recordUpdates) Note("FixedUpdate");
    }
    void LateUpdate() override {
        if (recordUpdates) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    bool recordUpdates = false;
    std::function<void()> onUpdate;

private:
    void Note(const char* what) {
        mLog->push_back((mTag.empty() ? gameObject()->name() : mTag) + ":" + what);
    }
    std::vector<std::string>* mLog;
    std::string mTag;
};

} // namespace Testing
