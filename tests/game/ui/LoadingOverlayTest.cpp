// The curtains and the black layer of the loading overlay, and scene changes held behind the curtains.
#include "ui/LoadingOverlay.h"
#include "audio/GameAudio.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "persistence/ComfortSettings.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "ui/CurtainsOverlay.h"
#include "ui/RemoveCurtainsOnStart.h"

namespace {

using Plonkett::UI::LoadingOverlay;

// Each test gets a newly built overlay and steps it frame by frame. Show, hide and fade calls only
// start an animation, and their callbacks report its end, so the tests count frames between the
// call and the callback. The expected counts rest on 60 frames a second.
class LoadingOverlayTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        overlay = LoadingOverlay::Build();
        Step();
    }
    bool CurtainsActive() const { return overlay->m_Curtains->gameObject()->activeSelf(); }
    // The overlay's camera stands for the whole overlay being drawn. It serves the curtains and
    // the black layer alike, so it may go off only when neither is showing.
    bool CanvasOn() const { return overlay->m_OverlayCamera->enabled(); }
    /// Frames until the flag turns true, or -1 after `limit`.
    template <typename F> int FramesUntil(F done, int limit = 240) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            Step();
        }
        return -1;
    }
    LoadingOverlay* overlay = nullptr;
};

TEST_F(LoadingOverlayTest, StartsHiddenAndClosesWithOrWithoutTheLogoCallingBackOnlyWhenClosed) {
    EXPECT_FALSE(CurtainsActive());
    EXPECT_FALSE(CanvasOn());
    // Both passes use the same overlay, so the second also shows that a full close and open leaves
    // it ready for another.
    for (bool logo : {false, true}) {
        SCOPED_TRACE(logo ? "with logo" : "without logo");
        bool closed = false;
        overlay->ShowCurtains(logo, [&] { closed = true; });
        EXPECT_FALSE(closed);
        EXPECT_TRUE(CanvasOn());
        EXPECT_EQ(overlay->m_Curtains->m_LogoObjects.front().get()->activeSelf(), logo);
        EXPECT_GT(FramesUntil([&] { return closed; }), 10);
        bool open = false;
        overlay->HideCurtains([&] { open = true; });
        EXPECT_GT(FramesUntil([&] { return open; }), 10);
        // The curtains and the camera are checked one frame after the opening callback, not inside
        // it.
        Step();
        EXPECT_FALSE(CurtainsActive());
        EXPECT_FALSE(CanvasOn());
    }
}

TEST_F(LoadingOverlayTest, TheMusicDucksFromTheMomentTheCurtainsCloseUntilTheyStartOpening) {
    ASSERT_NE(Plonkett::GameAudio::Build(), nullptr);
    Engine::AudioMixer* mixer = Plonkett::GameAudio::Instance()->Mixer();
    // The snapshots duck the music group beneath the player's own volume.
    auto music = [&] {
        // The effective value includes what the active snapshot adds, so ducking shows here
        // although the player's own volume is untouched.
        return mixer->EffectiveValue(mixer->FindGroup("Music"), Engine::AudioMixerParameter::Volume);
    };
    Step();
    EXPECT_EQ(music(), 0.0f);
    overlay->ShowCurtains(true);
    Step(24); // the snapshot blend takes 0.3 s, the curtains longer
    EXPECT_LT(music(), -6.0f);
    overlay->HideCurtains();
    // 24 frames are 0.4 s, enough for the 0.3 s blend only if it began with the call to
    // HideCurtains and did not wait for the curtains to be open.
    Step(24);
    EXPECT_GT(music(), -1.0f);
}

TEST_F(LoadingOverlayTest, OpeningCurtainsThatNeverClosedOnlyCallsBack) {
    bool open = false;
    // With nothing to animate the callback runs inside the call, before any frame, so a caller
    // waiting for open curtains is not left hanging.
    overlay->HideCurtains([&] { open = true; });
    EXPECT_TRUE(open);
    EXPECT_FALSE(CurtainsActive());
}

TEST_F(LoadingOverlayTest, BlackFadesOverASecondAndAFadeToWhereItIsEndsAtOnce) {
    bool in = false;
    overlay->FadeInBlack([&] { in = true; });
    EXPECT_FALSE(in);
    // Half of the one-second fade: 30 of 60 frames give an alpha of 0.5. The tolerance of 0.02 is
    // a little over one frame's change of 1/60.
    Step(30);
    EXPECT_NEAR(overlay->BlackAlpha(), 0.5f, 0.02f);
    EXPECT_TRUE(CanvasOn());
    EXPECT_NEAR(FramesUntil([&] { return in; }), 30, 1);
    bool again = false;
    // The layer is already fully black, so there is no distance to fade and the callback comes
    // within the call.
    overlay->FadeInBlack([&] { again = true; });
    EXPECT_TRUE(again);
    // The curtains do not touch the black layer.
    overlay->ShowCurtains(true);
    Step(60);
    overlay->HideCurtains();
    Step(60);
    EXPECT_FLOAT_EQ(overlay->BlackAlpha(), 1.0f);
    // The curtains have gone, but the black layer still needs the camera. Were closing the
    // curtains to switch it off, the black would vanish from the picture.
    EXPECT_TRUE(CanvasOn());
    bool out = false;
    overlay->FadeOutBlack([&] { out = true; });
    FramesUntil([&] { return out; });
    EXPECT_FALSE(overlay->m_BlackoutOverlay->gameObject()->activeSelf());
    EXPECT_FALSE(CanvasOn());
}

TEST_F(LoadingOverlayTest, TheNextSceneActivatesOnlyOnceTheCurtainsAreDownAndOpensThemItself) {
    Engine::SceneManager::RegisterScene("CurtainFrom",
                                        [](Engine::Scene& s) { Engine::GameObject::Create("A", s); });
    // The target scene brings its own opener. The test never calls HideCurtains, so the curtains
    // can open only through that component.
    Engine::SceneManager::RegisterScene("CurtainTo", [](Engine::Scene& s) {
        Engine::GameObject::Create("B", s)->AddComponent<Plonkett::UI::RemoveCurtainsOnStart>();
    });
    Engine::SceneManager::LoadScene("CurtainFrom");
    Step();
    ASSERT_TRUE(overlay->ChangeScene("CurtainTo"));
    EXPECT_FALSE(overlay->ChangeScene("CurtainFrom")); // one change at a time
    EXPECT_FALSE(overlay->ChangeScene("NoSuchScene"));
    Engine::Animator* curtains = overlay->m_Curtains->m_Animator;
    int frames = 0;
    // Counts the frames until CurtainTo is the active scene. The state is read before each step,
    // so the loop breaks with the curtains exactly as they were when the new scene was first seen
    // active.
    for (; frames < 240; ++frames) {
        const bool down = curtains->IsInState("AnimateIn") && curtains->normalizedTime() >= 1.0f;
        Engine::Scene* active = Engine::SceneManager::GetActiveScene();
        if (active && active->name() == "CurtainTo") break;
        // Reached only while CurtainTo is not yet active. It fails if, behind closed curtains, the
        // new scene is present and the old one already gone, which would leave a frame with
        // neither of them active.
        EXPECT_FALSE(down && frames > 0 && Engine::SceneManager::GetSceneByName("CurtainTo") &&
                     !Engine::SceneManager::GetSceneByName("CurtainFrom"));
        Step();
    }
    EXPECT_GE(frames, 25); // the curtains take about half a second to close
    EXPECT_LT(frames, 45);
    // This is the proof of the order: at the activation the closing animation has already played
    // to its end.
    EXPECT_TRUE(curtains->IsInState("AnimateIn") && curtains->normalizedTime() >= 1.0f);
    EXPECT_EQ(Engine::SceneManager::GetSceneByName("CurtainFrom"), nullptr);
    EXPECT_TRUE(CurtainsActive());
    // The count covers the opener's wait and the opening itself. A result of 20 or less would mean
    // the curtains were cut away instead of animated.
    EXPECT_GT(FramesUntil([&] { return !CurtainsActive(); }), 20);
    EXPECT_FALSE(overlay->IsChangingScene());
}

TEST_F(LoadingOverlayTest, RemoveCurtainsOnStartOpensThemOnTheThirdFrameOfItsScene) {
    overlay->ShowCurtains(true);
    // A full second, well past the closing, so the opener meets curtains that are completely down.
    Step(60);
    Engine::Animator* curtains = overlay->m_Curtains->m_Animator;
    Engine::GameObject::Create("Opener")->AddComponent<Plonkett::UI::RemoveCurtainsOnStart>();
    // Two frames with the opener present must leave the curtains closed; the single step after
    // them is the third and starts the opening.
    Step(2);
    EXPECT_TRUE(curtains->IsInState("AnimateIn"));
    Step();
    EXPECT_TRUE(curtains->IsInState("AnimateOut"));
}

} // namespace

namespace {

TEST_F(LoadingOverlayTest, WithReducedMotionTheCurtainsFadeWhereTheyCloseInsteadOfSliding) {
    Testing::TempPrefs prefs;
    Engine::GameObject* curtains = overlay->m_Curtains->gameObject();
    // The left curtain's x is 0 when closed and negative while it is off to its side, so x tells a
    // slide and the group's alpha tells a fade.
    auto leftX = [curtains] { return curtains->Find("Left")->transform().localPosition().x; };
    auto opacity = [curtains] { return curtains->GetComponent<Engine::CanvasGroup>()->alpha(); };
    // Slide, fade, and slide again: a fade leaves nothing behind that a later slide would show.
    for (bool reduced : {false, true, false}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        // Set before ShowCurtains, so that both the closing and the opening of this pass run in
        // the chosen manner.
        Plonkett::Core::ComfortSettings::SetReduceMotion(reduced);
        bool closed = false, open = false;
        overlay->ShowCurtains(false, [&] { closed = true; });
        // Eight frames, about 0.13 s, fall in the middle of the closing. A fade is then already in
        // place but partly transparent; a slide is fully opaque but still more than 50 units away.
        Step(8);
        if (reduced) {
            EXPECT_FLOAT_EQ(leftX(), 0.0f);
            EXPECT_GT(opacity(), 0.05f);
            EXPECT_LT(opacity(), 0.95f);
        } else {
            EXPECT_LT(leftX(), -50.0f) << "still on its way in";
            EXPECT_FLOAT_EQ(opacity(), 1.0f);
        }
        ASSERT_GE(FramesUntil([&] { return closed; }), 0);
        // Both manners must end in the same closed state, in place and opaque, or the scene behind
        // would show through during a change.
        EXPECT_FLOAT_EQ(leftX(), 0.0f);
        EXPECT_FLOAT_EQ(opacity(), 1.0f);
        overlay->HideCurtains([&] { open = true; });
        Step(14);
        if (reduced) {
            EXPECT_FLOAT_EQ(leftX(), 0.0f);
            EXPECT_LT(opacity(), 0.95f);
        } else {
            EXPECT_LT(leftX(), -50.0f) << "on its way out";
            EXPECT_FLOAT_EQ(opacity(), 1.0f);
        }
        ASSERT_GE(FramesUntil([&] { return open; }), 0);
        Step();
        EXPECT_FALSE(CurtainsActive());
    }
}

} // namespace
