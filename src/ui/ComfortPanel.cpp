/*
 * Builds the page in code and ties each switch to the stored comfort settings. A click runs
 * Evt_Toggle, which only writes the opposite value to ComfortSettings; the captions follow through
 * the change subscription that OnEnable makes and OnDisable removes. The panel keeps no copy of
 * the choices, so Refresh reads them again each time. Closing only raises OnClose, from the button
 * and the back key alike.
 */
#include "ui/ComfortPanel.h"
#include "audio/AudioIds.h"
#include "core/InputManager.h"
#include "engine/input/Input.h"
#include "engine/render/Label.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/RectTransform.h"
#include "localization/Localization.h"
#include "persistence/ComfortSettings.h"
#include "ui/MenuStyle.h"

namespace Plonkett::UI {

using Core::ComfortSettings;
using Halverd::Localization::Localization;
namespace InputRouting = Corvane::Utils::Input;

namespace {

struct OptionText {
    const char* caption;
    const char* note;
};

// The entries stand in the order of Option's values, because Build and Refresh use one index both
// as the enum value and as the place in this table. A new option needs its entry at the matching
// place, a higher OPTION_COUNT and a case in IsOn and Evt_Toggle.
constexpr std::array<OptionText, ComfortPanel::OPTION_COUNT> TEXTS{{
    {"comfort_reduce_motion", "comfort_reduce_motion_note"},
    {"comfort_large_text", "comfort_large_text_note"},
    {"comfort_hold_toggle", "comfort_hold_toggle_note"},
}};

constexpr float FIRST_ROW_Y = 200.0f;
constexpr float ROW_STEP = 200.0f;

bool IsOn(ComfortPanel::Option option) {
    switch (option) {
    case ComfortPanel::Option::ReduceMotion:
        return ComfortSettings::ReduceMotion();
    case ComfortPanel::Option::LargeText:
        return ComfortSettings::LargeText();
    case ComfortPanel::Option::HoldToggle:
        return ComfortSettings::HoldToggle();
    }
    // Reached only with a value outside the enum, which then reads as off.
    return false;
}

// Relies on the button having a child named "Caption". Without one the result is null, and Refresh
// passes over that label.
Engine::Label* Caption(Engine::Button* button) {
    Engine::Transform* caption = button->gameObject()->transform().Find("Caption");
    return caption ? caption->gameObject().GetComponent<Engine::Label>() : nullptr;
}

} // namespace

ComfortPanel* ComfortPanel::Build(Engine::GameObject* parent) {
    Engine::GameObject* root = Engine::GameObject::Create("ComfortPanel", parent);
    const Engine::Vector2 size{1500.0f, 960.0f};
    Engine::RectTransform::Of(root)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
    auto* panel = root->AddComponent<ComfortPanel>();
    auto* scope = root->AddComponent<Engine::FocusScope>();
    // Opaque: the settings' rows behind would otherwise show through between the switches.
    MenuStyle::Box(root, "Backdrop", {}, size, MenuStyle::Panel(), 48.0f);
    panel->m_Title = MenuStyle::Text(root, "Title", "", {0.0f, 380.0f}, {1400.0f, 110.0f},
                                     MenuStyle::TITLE_SIZE * 0.8f, MenuStyle::Text());
    // The click handlers hold this Ref instead of the bare pointer and test it at each click, so a
    // click does nothing once the Ref no longer yields the panel.
    Engine::Ref<ComfortPanel> target(panel);
    // Opaque faces: through a see-through one the focus ring behind it would tint it and drown its text.
    const Engine::Color face = Engine::Color::Lerp(MenuStyle::Panel(), MenuStyle::Cyan(), 0.3f);
    for (int i = 0; i < OPTION_COUNT; ++i) {
        const auto option = static_cast<Option>(i);
        // Rows sit at 200, 0 and -200. Each note lies 88 lower, so the last one is at -288, above
        // the Back button at -390.
        const float y = FIRST_ROW_Y - ROW_STEP * static_cast<float>(i);
        Engine::Button* toggle = MenuStyle::MakeButton(root, TEXTS[static_cast<size_t>(i)].caption, "",
                                                       {0.0f, y}, {1200.0f, MenuStyle::BUTTON_HEIGHT}, face);
        toggle->onClick.Add([target, option] {
            if (ComfortPanel* p = target.get()) p->Evt_Toggle(option);
        });
        // Only the first pass finds this empty, so the focus starts on the top switch.
        if (!scope->m_FirstSelected) scope->m_FirstSelected = toggle;
        panel->m_Captions[static_cast<size_t>(i)] = Caption(toggle);
        panel->m_Notes[static_cast<size_t>(i)] =
            MenuStyle::Text(root, "Note", "", {0.0f, y - 88.0f}, {1420.0f, 60.0f},
                            MenuStyle::BODY_SIZE * 0.75f, MenuStyle::Muted());
    }
    Engine::Button* back = MenuStyle::MakeButton(root, "Back", "", {0.0f, -390.0f},
                                                 {440.0f, MenuStyle::BUTTON_HEIGHT}, MenuStyle::Accent());
    back->onClick.Add([target] {
        if (ComfortPanel* p = target.get()) p->Evt_Close();
    });
    panel->m_BackCaption = Caption(back);
    // The texts above were created empty; this writes them for the first time.
    panel->Refresh();
    return panel;
}

void ComfortPanel::OnEnable() {
    InputRouting::InputManager::Register(this, InputRouting::InputReceiverPriority::Popup, false);
    Engine::Ref<ComfortPanel> self(this);
    mChanged = ComfortSettings::OnChanged().Add([self] {
        if (ComfortPanel* p = self.get()) p->Refresh();
    });
    // Changes made while the page was disabled did not reach it, so the captions are read anew.
    Refresh();
}

void ComfortPanel::OnDisable() {
    InputRouting::InputManager::Deregister(this);
    ComfortSettings::OnChanged().Remove(mChanged);
}

// With larger text off, IsOn gives false, `on` becomes true and SetLargeText(true) is called.
// There is no Refresh here: the new caption depends on the OnChanged subscription.
void ComfortPanel::Evt_Toggle(Option option) {
    AudioIds::Play2D(AudioIds::ButtonClick);
    const bool on = !IsOn(option);
    switch (option) {
    case Option::ReduceMotion:
        ComfortSettings::SetReduceMotion(on);
        break;
    case Option::LargeText:
        ComfortSettings::SetLargeText(on);
        break;
    case Option::HoldToggle:
        ComfortSettings::SetHoldToggle(on);
        break;
    }
}

void ComfortPanel::Evt_Close() {
    AudioIds::Play2D(AudioIds::ButtonClickBack);
    OnClose.Invoke();
}

bool ComfortPanel::ProcessInput() {
    if (!Engine::Input::backKeyDown()) return false;
    Evt_Close();
    return true;
}

void ComfortPanel::Refresh() {
    if (m_Title) m_Title->SetText(Localization::Get("comfort_title"));
    if (m_BackCaption) m_BackCaption->SetText(Localization::Get("button_back"));
    for (int i = 0; i < OPTION_COUNT; ++i) {
        const OptionText& t = TEXTS[static_cast<size_t>(i)];
        // The word for on or off is translated first and then put into the caption's own
        // translated pattern, so each language decides where it stands.
        const std::string state =
            Localization::Get(IsOn(static_cast<Option>(i)) ? "settings_on" : "settings_off");
        if (Engine::Label* l = m_Captions[static_cast<size_t>(i)])
            l->SetText(Localization::Format(t.caption, state));
        if (Engine::Label* l = m_Notes[static_cast<size_t>(i)]) l->SetText(Localization::Get(t.note));
    }
}

} // namespace Plonkett::UI
