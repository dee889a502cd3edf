// Progress of an asynchronous scene load or unload. A load's progress stops at exactly 0.9 until
// allowSceneActivation is set; activation then happens at the end of a frame and isDone turns true.
#pragma once
#include "engine/base/Event.h"

namespace Engine {

class AsyncOperation {
public:
    float progress() const { return mProgress; }
    bool isDone() const { return mIsDone; }
    bool allowSceneActivation = true;
    /// Raised once when the operation is done.
    Event<AsyncOperation&> completed;

    // Driven by the scene manager.
    void SetProgress(float p) { mProgress = p; }
    void Complete() {
        mProgress = 1.0f;
        mIsDone = true;
        completed.Invoke(*this);
    }

private:
    float mProgress = 0.0f;
    bool mIsDone = false;
};

} // namespace Engine
