// The house advert's clock: loading, showing, then completed or skipped.
#include "engine/platform/HouseAdService.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/MainThread.h"
#include "engine/scene/GameObject.h"
#include <cmath>

namespace Engine {

namespace {
// Reads the back key without creating the input system from inside the frame's system hooks.
bool BackKeyDown() {
    Runtime* rt = Runtime::current();
    return rt && rt->FindSystem<InputSystem>() && Input::backKeyDown();
}
} // namespace

HouseAdService::HouseAdService(HouseAdSettings settings)
    : mSettings(settings), mBackKeyDown(&BackKeyDown), mLoadLeft(settings.loadSeconds) {}

void HouseAdService::Show() {
    if (!IsReady()) {
        // Every request gets its one answer, a frame later as a real network would.
        Platform::MainThread::Post(mAlive, [this] { OnAdSkipped.Invoke(AdInfo{NETWORK, PLACEMENT}); });
        return;
    }
    mShowing = true;
    mShowLeft = mSettings.countdownSeconds;
    mCard = HouseAdCard::Create();
}

void HouseAdService::Tick(float unscaledSeconds) {
    if (!mShowing) {
        mLoadLeft -= unscaledSeconds;
        return;
    }
    if (mBackKeyDown && mBackKeyDown()) {
        End(false);
        return;
    }
    mShowLeft -= unscaledSeconds;
    if (HouseAdCard* card = mCard.get())
        card->SetRemaining(mSettings.countdownSeconds > 0.0f ? mShowLeft / mSettings.countdownSeconds : 0.0f);
    if (mShowLeft <= 0.0f) End(true);
}

void HouseAdService::Skip() {
    if (mShowing) End(false);
}

int HouseAdService::secondsLeft() const {
    return mShowing ? static_cast<int>(std::ceil(std::fmax(mShowLeft, 0.0f))) : 0;
}

void HouseAdService::End(bool completed) {
    mShowing = false;
    mLoadLeft = mSettings.loadSeconds;
    if (HouseAdCard* card = mCard.get()) Object::Destroy(card->gameObject());
    mCard.Reset();
    (completed ? OnAdCompleted : OnAdSkipped).Invoke(AdInfo{NETWORK, PLACEMENT});
}

} // namespace Engine
