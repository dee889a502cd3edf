/*
 * Shows the stored settings when the screen is enabled and passes each change on at once, with no
 * separate confirm step. The captions and language marks are written in code, so they are
 * rewritten on enabling, after a language switch and through RefreshTexts. ProcessInput also
 * watches the window, since fullscreen can change without the button. The language list and the
 * message lie over the screen; the back key closes them before it leaves, and OnDisable closes
 * both.
 */
#include "ui/screens/SettingsScreen.h"
#include "audio/AudioIds.h"
#include "engine/input/Application.h"
#include "engine/platform/Services.h"
#include "engine/render/Label.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/video/Window.h"
#include "localization/Localization.h"
#include "persistence/Settings.h"
#include "ui/InlineMessage.h"
#include "ui/LanguageSwitch.h"
#include "ui/screens/ScreenController.h"

namespace Plonkett::Screens {

using Halverd::Localization::Localization;

SettingsScreen::SettingsScreen() {
    // Evt_BackButtonClick is not virtual, and the handler registered by the base constructor calls
    // the base's version. The name is registered again here for this class's own.
    RegisterHandler("Evt_BackButtonClick", [this] { Evt_BackButtonClick(); });
    RegisterHandler("Evt_CreditsButtonClick", [this] { Evt_CreditsButtonClick(); });
    RegisterHandler("Evt_PrivacyClick", [this] { Evt_PrivacyClick(); });
    RegisterHandler("Evt_ToggleFullscreen", [this] { Evt_ToggleFullscreen(); });
}

void SettingsScreen::OnEnable() {
    ScreenAbstract::OnEnable();
    if (Core::Settings* settings = Core::Settings::Instance()) {
        // Set without notifying, so that showing the stored volume does not count as a move of the
        // slider and write it back.
        if (Engine::Slider* s = m_MusicSlider.get()) s->SetValueWithoutNotify(settings->VolumeMusic());
        if (Engine::Slider* s = m_SFXSlider.get()) s->SetValueWithoutNotify(settings->VolumeSFX());
    }
    const bool privacy = Engine::Services::PrivacyLink().available();
    if (Engine::GameObject* button = m_PrivacyButton.get()) button->SetActive(privacy);
    if (Engine::GameObject* button = m_FullscreenButton.get()) {
        button->SetActive(Engine::Window::isOpen());
        // Without the privacy link beside it, the toggle stands alone in its row, centred.
        if (auto* rect = Engine::RectTransform::Of(button)) {
            // Taken only once, before the first move, because afterwards the position may already
            // be the centred one. With a laid-out x of 120 and no link the toggle goes to 0; if a
            // later visit offers the link, it returns to 120.
            if (!mFullscreenX) mFullscreenX = rect->anchoredPosition().x;
            rect->SetAnchoredPosition({privacy ? *mFullscreenX : 0.0f, rect->anchoredPosition().y});
        }
    }
    UpdateFullscreenLabel();
    UpdateLanguageMarks();
}

void SettingsScreen::OnDisable() {
    ScreenAbstract::OnDisable();
    Evt_CloseLanguageList();
    // A message left open is not shown again on the next visit.
    if (UI::InlineMessage* message = m_SimpleMessageOverlay.get();
        message && message->gameObject()->activeSelf())
        message->Evt_Close();
}

void SettingsScreen::UpdateLanguageMarks() {
    const std::string& culture = Localization::CurrentCulture();
    for (auto& [code, mark] : m_LanguageMarks)
        if (Engine::GameObject* g = mark.get()) g->SetActive(code == culture);
    if (Engine::Label* label = m_LanguageLabel.get()) {
        const Halverd::Localization::Language* current = Localization::CurrentLanguage();
        // The caption is emptied when there is no current language.
        label->SetText(current ? current->Name() : std::string());
    }
}

void SettingsScreen::RefreshTexts() {
    UpdateFullscreenLabel();
    UpdateLanguageMarks();
}

void SettingsScreen::Evt_OpenLanguageList() {
    AudioIds::Play2D(AudioIds::ButtonClick);
    UpdateLanguageMarks();
    Engine::GameObject* list = m_LanguageList.get();
    if (!list) return;
    // The list opens on the current language's button.
    if (auto* scope = list->GetComponent<Engine::FocusScope>())
        if (Engine::GameObject* current = list->Find(Localization::CurrentCulture()))
            scope->m_FirstSelected = current->GetComponent<Engine::Selectable>();
    // Activated last, so the scope already knows its first selection when the list appears. If no
    // child is named after the current culture, the scope keeps the selection it had.
    list->SetActive(true);
}

void SettingsScreen::Evt_CloseLanguageList() {
    if (Engine::GameObject* list = m_LanguageList.get()) list->SetActive(false);
}

void SettingsScreen::Evt_BackButtonClick() {
    if (!AcceptingInput()) return;
    AudioIds::Play2D(AudioIds::ButtonClickBack);
    // Names its target instead of going back through the history, so even a visit that began on
    // the title screen ends on level select.
    if (ScreenController* c = Controller()) c->ShowScreen(Screens::ScreenType::LevelSelect);
}

void SettingsScreen::Evt_CreditsButtonClick() {
    GoTo(Screens::ScreenType::Credits);
}

void SettingsScreen::Evt_SetMusicVolume(float value) {
    if (Core::Settings* settings = Core::Settings::Instance()) settings->SetVolumeMusic(value);
}

void SettingsScreen::Evt_SetSFXVolume(float value) {
    if (Core::Settings* settings = Core::Settings::Instance()) settings->SetVolumeSFX(value);
}

void SettingsScreen::Evt_PrivacyClick() {
    // The answer may come after this screen is gone. The reference then tests false and the
    // failure message is dropped, while a fetched address is still opened.
    Engine::Ref<SettingsScreen> self(this);
    Engine::Services::PrivacyLink().Request(
        [self](const std::string& url) {
            // Only web addresses are handed to the system; anything else counts as a failed fetch.
            if (!Engine::Application::OpenURL(url) && self) self->ShowPrivacyFailure();
        },
        [self](const std::string&) {
            if (self) self->ShowPrivacyFailure();
        });
}

void SettingsScreen::ShowPrivacyFailure() {
    if (UI::InlineMessage* message = m_SimpleMessageOverlay.get())
        message->Show(Localization::Get("dataprivacy_failed_title"),
                      Localization::Get("dataprivacy_failed_msg"));
}

void SettingsScreen::Evt_SetLanguage(std::string_view culture) {
    AudioIds::Play2D(AudioIds::ButtonClick);
    UI::LanguageSwitch::Apply(culture);
    // Must follow the switch, since the caption is built from texts of the language current at
    // that moment.
    UpdateFullscreenLabel();
    UpdateLanguageMarks();
    Evt_CloseLanguageList();
}

void SettingsScreen::Evt_ToggleFullscreen() {
    AudioIds::Play2D(AudioIds::ButtonClick);
    Engine::Window::SetFullscreen(!Engine::Window::fullscreen());
    // The caption reads the state back from the window, so it stays right even if the switch did
    // not take effect.
    UpdateFullscreenLabel();
}

void SettingsScreen::UpdateFullscreenLabel() {
    // Recorded even without a label, otherwise ProcessInput would see a difference on every call.
    mShownFullscreen = Engine::Window::fullscreen();
    if (Engine::Label* label = m_FullscreenLabel.get())
        label->SetText(Localization::Format(
            "settings_fullscreen", Localization::Get(mShownFullscreen ? "settings_on" : "settings_off")));
}

bool SettingsScreen::ProcessInput() {
    // Catches changes made outside the button: if the caption says on and the window has since
    // left fullscreen, true differs from false and the caption is rewritten.
    if (Engine::Window::fullscreen() != mShownFullscreen) UpdateFullscreenLabel();
    if (!BackKeyPressed()) return true;
    // One press closes one layer: the list first, then the message, and only with neither open
    // does the screen go back.
    if (Engine::GameObject* list = m_LanguageList.get(); list && list->activeSelf())
        Evt_CloseLanguageList();
    else if (UI::InlineMessage* message = m_SimpleMessageOverlay.get(); message && message->IsShown())
        message->Evt_Close();
    else
        Evt_BackButtonClick();
    return true;
}

} // namespace Plonkett::Screens
