// The settings screen: music and effect volume sliders that drive the mixer as they move, the language
// (a list of every language, each in its own name), fullscreen on desktop, the privacy policy link, and
// the way to the credits.
#pragma once
#include "engine/scene/Ref.h"
#include "ui/ILocalizedRefresh.h"
#include "ui/screens/ScreenAbstract.h"
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {
class Label;
class Slider;
} // namespace Engine

namespace Plonkett::UI {
class InlineMessage;
}

namespace Plonkett::Screens {

class SettingsScreen : public ScreenAbstract, public UI::ILocalizedRefresh {
public:
    SettingsScreen();
    Screens::ScreenType ScreenType() const override { return Screens::ScreenType::Settings; }

    /// Linear gains; the volume setters clamp them.
    Engine::Ref<Engine::Slider> m_MusicSlider;
    Engine::Ref<Engine::Slider> m_SFXSlider;
    /// Shows why the privacy page could not be opened.
    Engine::Ref<UI::InlineMessage> m_SimpleMessageOverlay;
    /// Caption of the fullscreen toggle ("On" / "Off" after its name); its object is hidden without a window.
    Engine::Ref<Engine::Label> m_FullscreenLabel;
    Engine::Ref<Engine::GameObject> m_FullscreenButton;
    /// Hidden when the build has no privacy address to open.
    Engine::Ref<Engine::GameObject> m_PrivacyButton;
    /// Caption of the Language button: the current language in its own name.
    Engine::Ref<Engine::Label> m_LanguageLabel;
    /// The list of languages over the screen, opened by the Language button.
    Engine::Ref<Engine::GameObject> m_LanguageList;
    /// The list's mark beside each culture's button; the current culture's shows.
    std::vector<std::pair<std::string, Engine::Ref<Engine::GameObject>>> m_LanguageMarks;

    void Evt_BackButtonClick();
    void Evt_CreditsButtonClick();
    void Evt_SetMusicVolume(float value);
    void Evt_SetSFXVolume(float value);
    void Evt_PrivacyClick();
    /// Switches the language, relabels everything at once and closes the list; a culture without a
    /// table changes nothing.
    void Evt_SetLanguage(std::string_view culture);
    void Evt_OpenLanguageList();
    void Evt_CloseLanguageList();
    void Evt_ToggleFullscreen();

    /// The texts written in code: the fullscreen caption and the current language's name.
    void RefreshTexts() override;

    void OnEnable() override;
    void OnDisable() override;
    /// The back key closes the language list or the privacy message, else returns to level select once
    /// the in-transition has finished.
    bool ProcessInput() override;

private:
    void ShowPrivacyFailure();
    void UpdateFullscreenLabel();
    void UpdateLanguageMarks();
    /// The state the fullscreen caption shows; the window may change it elsewhere (a key, the browser).
    bool mShownFullscreen = false;
    /// The toggle's place beside the privacy link, kept for when the link is offered.
    std::optional<float> mFullscreenX;
};

} // namespace Plonkett::Screens
