// Desktop rewarded adverts: a "house advert", a full-screen in-game card that counts down a few seconds
// and completes, or is skipped with the back key. The next one is ready a moment after the previous.
// The card (HouseAdCard) is drawn above every other canvas and takes every tap while it is up.
#pragma once
#include "engine/platform/HouseAdCard.h"
#include "engine/platform/RewardedAdService.h"
#include "engine/scene/Ref.h"
#include <functional>
#include <memory>

namespace Engine {

struct HouseAdSettings {
    /// Real seconds until an advert is ready, from start-up and after each advert ends.
    float loadSeconds = 1.5f;
    /// Real seconds the card counts down before the reward is earned.
    float countdownSeconds = 5.0f;
};

class HouseAdService : public RewardedAdService {
public:
    explicit HouseAdService(HouseAdSettings settings = {});

    bool IsReady() const override { return !mShowing && mLoadLeft <= 0.0f; }
    void Show() override;
    /// Counts down the load delay or the card; completes the advert when the card reaches zero.
    void Tick(float unscaledSeconds) override;
    /// Closes the card early: the skipped notification, no reward. Ignored when no card is up.
    void Skip();
    /// Asked once per frame while the card is up; true skips the advert. Default: Input::backKeyDown.
    void SetBackKeyQuery(std::function<bool()> backKeyDown) { mBackKeyDown = std::move(backKeyDown); }

    /// The card is on screen.
    bool showing() const { return mShowing; }
    /// Whole seconds left on the card's count-down.
    int secondsLeft() const;
    /// The card on screen; null when none is up (or there is no runtime to show it in).
    HouseAdCard* card() const { return mCard.get(); }
    static constexpr const char* NETWORK = "house";
    static constexpr const char* PLACEMENT = "rewardedVideo";

private:
    void End(bool completed);

    HouseAdSettings mSettings;
    std::function<bool()> mBackKeyDown;
    Ref<HouseAdCard> mCard;
    float mLoadLeft;
    float mShowLeft = 0.0f;
    bool mShowing = false;
    std::shared_ptr<const void> mAlive = std::make_shared<char>();
};

} // namespace Engine
