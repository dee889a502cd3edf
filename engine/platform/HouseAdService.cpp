// The house advert's clock: loading, showing, then completed or skipped.
#include "engine/platform/HouseAdService.h"
#include "engine/platform/MainThread.h"
#include <cmath>

namespace Engine {

HouseAdService::HouseAdService(HouseAdSettings settings)
    : mSettings(settings), mLoadLeft(settings.loadSeconds) {}

void HouseAdService::Show() {
    if (!IsReady()) {
        // Every request gets its one answer, a frame later as a real network would.
        Platform::MainThread::Post(mAlive, [this] { OnAdSkipped.Invoke(AdInfo{NETWORK, PLACEMENT}); });
        return;
    }
    mShowing = true;
    mShowLeft = mSettings.countdownSeconds;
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
    (completed ? OnAdCompleted : OnAdSkipped).Invoke(AdInfo{NETWORK, PLACEMENT});
}

} // namespace Engine
