/*
 * Moves a shown value towards the boot's progress each frame and sizes the fill to that share of
 * the track's width.
 */
#include "core/BootstrapSplashProgress.h"
#include "core/BootstrapApp.h"
#include "engine/base/Mathf.h"
#include "engine/base/Time.h"
#include "engine/ui/RectTransform.h"

namespace Corvane::Core::Bootstrap {

float BootstrapSplashProgress::Shown() const {
    return Engine::Mathf::Clamp01(mCurrentPerc);
}

void BootstrapSplashProgress::OnEnable() {
    mTargetPerc = mCurrentPerc = 0.0f;
}

void BootstrapSplashProgress::Update() {
    if (m_Bootstrap) mTargetPerc = m_Bootstrap->LoadProgress();
    // Closes a share of the gap equal to the frame time: from 0 towards 0.5, a 0.1 s frame gives
    // 0.05, and a frame of 1 s or more lands on the target.
    mCurrentPerc =
        Engine::Mathf::Lerp(mCurrentPerc, mTargetPerc, Engine::Mathf::Clamp01(Engine::Time::deltaTime()));
    if (!m_Track || !m_Fill) return;
    const Engine::Vector2 track = m_Track->size();
    m_Fill->SetSizeDelta({track.x * Shown(), track.y});
}

} // namespace Corvane::Core::Bootstrap
