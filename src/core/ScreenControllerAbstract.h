// The generic owner of a menu's screens: collects every screen under its object at creation, shows the
// default one, and switches with an animated hand-over (the old screen plays out and is deactivated,
// then the new one is activated and plays in), one change at a time. It also keeps the way back through
// the screens shown.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

namespace Corvane::UI::Screens {

template <typename TType, typename TController, typename TScreen>
class ScreenControllerAbstract : public Engine::Component {
public:
    /// Switches to the screen of that type; `callback` runs when its in-transition has finished.
    /// A type without a screen throws before anything changes. A change asked for while another runs
    /// (from the old screen's out-transition to the end of the new one's in-transition) is refused, so
    /// two screens never end up shown together; returns false then.
    bool ShowScreen(TType type, std::function<void()> callback = nullptr) {
        TScreen* next = Find(type);
        if (!next) throw std::invalid_argument("ShowScreen: no screen of the requested type");
        if (mChanging) return false;
        mChanging = true;
        TScreen* old = mCurrentScreen;
        if (old) mHistory.push_back(old->ScreenType());
        auto done = [this, callback = std::move(callback)] {
            mChanging = false;
            if (callback) callback();
        };
        if (old) {
            mCurrentScreen = nullptr;
            old->TransitionOut(type, [this, old, next, done] {
                old->gameObject()->SetActive(false);
                mCurrentScreen = next;
                next->gameObject()->SetActive(true);
                next->TransitionIn(old->ScreenType(), done);
            });
        } else {
            mCurrentScreen = next;
            next->gameObject()->SetActive(true);
            next->TransitionIn(TType{}, done);
        }
        return true;
    }

    /// A change of screen is running.
    bool Changing() const { return mChanging; }

    /// Returns to the screen shown before the current one; false when there is none.
    bool GoBack(std::function<void()> callback = nullptr) {
        if (mHistory.empty() || !mCurrentScreen || mChanging) return false;
        const TType previous = mHistory.back();
        mHistory.pop_back();
        ShowScreen(previous, std::move(callback));
        // Going back is not a new step forward.
        if (!mHistory.empty()) mHistory.pop_back();
        return true;
    }

    /// The shown screen; null while an out-transition runs.
    TScreen* CurrentScreen() const { return mCurrentScreen; }
    const std::vector<TScreen*>& Screens() const { return mScreens; }
    const std::vector<TType>& History() const { return mHistory; }
    TScreen* Find(TType type) const {
        auto found = mScreensByType.find(type);
        return found == mScreensByType.end() ? nullptr : found->second;
    }

    void Awake() override {
        mScreens.clear();
        for (TScreen* s : gameObject()->template GetComponentsInChildren<TScreen>(true))
            mScreens.push_back(s);
        for (TScreen* s : mScreens) {
            mScreensByType[s->ScreenType()] = s;
            s->gameObject()->SetActive(false);
            s->Init(static_cast<TController*>(this));
        }
        if (Find(DefaultScreen())) ShowScreen(DefaultScreen());
    }

protected:
    virtual TType DefaultScreen() const = 0;

private:
    std::vector<TScreen*> mScreens;
    std::map<TType, TScreen*> mScreensByType;
    TScreen* mCurrentScreen = nullptr;
    std::vector<TType> mHistory;
    bool mChanging = false;
};

} // namespace Corvane::UI::Screens
