/*
 * Builds the page and runs the capture that rebinds an action. A click on a binding stores a
 * Capture; Update then polls keys or pad buttons until one fits, changes a copy of the current
 * bindings and hands it to Apply, which makes it current, saves it and redraws. The back key
 * arrives separately through ProcessInput. Both paths share mCapture and mCaptureEndedFrame, so
 * that one press cannot cancel a capture and close the page as well. Refresh draws everything from
 * the bindings and the running capture.
 */
#include "ui/ControlsPanel.h"
#include "core/InputManager.h"
#include "engine/app/RestingView.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Label.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/RectTransform.h"
#include "game/controls/InputHints.h"
#include "ui/MenuStyle.h"
#include <fmt/format.h>

namespace Plonkett::UI {

using Engine::Input;
using Engine::KeyCode;
using Engine::PadButton;
using Engine::Vector2;
using Game::ControlBindings;
namespace InputRouting = Corvane::Utils::Input;

namespace {

std::string Text(const std::string& path, const char* fallback) {
    return Game::InputHints::Text(path, fallback);
}

// Row 0 is centred at 270, row 1 at 170. PanelButton makes its buttons 14 lower than the row, 86
// units, which leaves a gap between neighbours.
constexpr float ROW_HEIGHT = 100.0f;
constexpr float FIRST_ROW_Y = 270.0f;

Engine::Label* Caption(Engine::Button* button) {
    Engine::Transform* caption = button->gameObject()->transform().Find("Caption");
    return caption ? caption->gameObject().GetComponent<Engine::Label>() : nullptr;
}

// `call` receives the panel as a reference, and only after the Ref has been tested, so the lambdas
// passed in need no null check of their own.
template <typename F>
Engine::Button* PanelButton(Engine::GameObject* parent, const char* name, Vector2 at, float width,
                            Engine::Color color, ControlsPanel* panel, F call) {
    Engine::Button* b = MenuStyle::MakeButton(parent, name, "", at, {width, ROW_HEIGHT - 14.0f}, color);
    Engine::Ref<ControlsPanel> target(panel);
    b->onClick.Add([target, call] {
        if (ControlsPanel* p = target.get()) call(*p);
    });
    return b;
}

} // namespace

ControlsPanel* ControlsPanel::Build(Engine::GameObject* parent) {
    Engine::GameObject* root = Engine::GameObject::Create("ControlsPanel", parent);
    Engine::RectTransform::Of(root)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1500.0f, 1040.0f});
    auto* panel = root->AddComponent<ControlsPanel>();
    auto* scope = root->AddComponent<Engine::FocusScope>();
    // The page covers what is behind it: nothing the player can see moves while it is open.
    root->AddComponent<Engine::RestingView>();
    MenuStyle::Box(root, "Backdrop", {}, {1500.0f, 1040.0f}, MenuStyle::Panel().WithAlpha(0.92f), 48.0f);
    panel->m_Title = MenuStyle::Text(root, "Title", "", {0.0f, 450.0f}, {1400.0f, 110.0f},
                                     MenuStyle::TITLE_SIZE * 0.8f, MenuStyle::Text());
    panel->m_KeysHeading = MenuStyle::Text(root, "KeysHeading", "", {80.0f, 360.0f}, {380.0f, 70.0f},
                                           MenuStyle::BODY_SIZE * 0.8f, MenuStyle::Muted());
    panel->m_PadHeading = MenuStyle::Text(root, "PadHeading", "", {480.0f, 360.0f}, {380.0f, 70.0f},
                                          MenuStyle::BODY_SIZE * 0.8f, MenuStyle::Muted());
    for (int i = 0; i < Game::CONTROL_ACTION_COUNT; ++i) {
        const auto action = static_cast<ControlAction>(i);
        const float y = FIRST_ROW_Y - ROW_HEIGHT * static_cast<float>(i);
        panel->m_ActionLabels[static_cast<size_t>(i)] = MenuStyle::Text(
            root, "Action", "", {-430.0f, y}, {560.0f, ROW_HEIGHT}, MenuStyle::BODY_SIZE, MenuStyle::Text());
        Engine::Button* key = PanelButton(root, "Key", {80.0f, y}, 380.0f, MenuStyle::Cyan().WithAlpha(0.35f),
                                          panel, [action](ControlsPanel& p) { p.Evt_RebindKey(action); });
        panel->m_KeyCaptions[static_cast<size_t>(i)] = Caption(key);
        if (!scope->m_FirstSelected) scope->m_FirstSelected = key;
        panel->m_PadCaptions[static_cast<size_t>(i)] =
            Caption(PanelButton(root, "Pad", {480.0f, y}, 380.0f, MenuStyle::Accent().WithAlpha(0.35f), panel,
                                [action](ControlsPanel& p) { p.Evt_RebindPad(action); }));
    }
    // The prompt and the bottom buttons move with the number of actions: four would put them at
    // -170 and -280. The page's height is fixed, so each added action brings them 100 units nearer
    // its lower edge at -520.
    const float bottom = FIRST_ROW_Y - ROW_HEIGHT * Game::CONTROL_ACTION_COUNT - 40.0f;
    panel->m_Prompt = MenuStyle::Text(root, "Prompt", "", {0.0f, bottom}, {1400.0f, 70.0f},
                                      MenuStyle::BODY_SIZE * 0.8f, MenuStyle::Gold());
    const float buttons = bottom - 110.0f;
    panel->m_OneHandCaption =
        Caption(PanelButton(root, "OneHand", {-470.0f, buttons}, 440.0f, MenuStyle::Cyan(), panel,
                            [](ControlsPanel& p) { p.Evt_ToggleOneHand(); }));
    panel->m_ResetCaption = Caption(PanelButton(root, "Reset", {0.0f, buttons}, 440.0f, MenuStyle::Muted(),
                                                panel, [](ControlsPanel& p) { p.Evt_ResetDefaults(); }));
    panel->m_BackCaption = Caption(PanelButton(root, "Back", {470.0f, buttons}, 440.0f, MenuStyle::Accent(),
                                               panel, [](ControlsPanel& p) { p.Evt_Close(); }));
    panel->Refresh();
    return panel;
}

void ControlsPanel::OnEnable() {
    InputRouting::InputManager::Register(this, InputRouting::InputReceiverPriority::Popup, false);
    Refresh();
}

void ControlsPanel::OnDisable() {
    InputRouting::InputManager::Deregister(this);
    // Without this, a page hidden during a capture would still be waiting when shown again and
    // would bind the next key pressed.
    mCapture.reset();
}

// Starting a capture while another runs replaces it, so at most one binding waits at a time.
void ControlsPanel::BeginCapture(ControlAction action, bool pad) {
    mCapture = Capture{action, pad, Engine::Time::frameCount()};
    Refresh();
}

void ControlsPanel::EndCapture() {
    mCapture.reset();
    // ProcessInput compares this with the current frame to tell whether the back key press has
    // already served to end the capture.
    mCaptureEndedFrame = Engine::Time::frameCount();
    Refresh();
}

// The new bindings must be current before Refresh, which reads its captions from Current().
void ControlsPanel::Apply(ControlBindings changed) {
    ControlBindings::Current() = changed;
    changed.Save();
    Refresh();
}

void ControlsPanel::Evt_ToggleOneHand() {
    ControlBindings b = ControlBindings::Current();
    b.oneHand = !b.oneHand;
    Apply(b);
}

void ControlsPanel::Evt_ResetDefaults() {
    // Dropped before Apply redraws, so no caption keeps its "…" and the next key pressed does not
    // alter the restored defaults.
    mCapture.reset();
    Apply(ControlBindings::Defaults());
}

void ControlsPanel::Evt_Close() {
    mCapture.reset();
    OnClose.Invoke();
}

void ControlsPanel::Update() {
    // The press that opened the capture (Enter, or the pad's A on the button) is not the new binding.
    if (!mCapture || mCapture->startFrame == Engine::Time::frameCount()) return;
    if (!mCapture->pad) {
        // Tested before the scan, so Escape cancels whatever IsReservedKey says about it.
        if (Input::GetKeyDown(KeyCode::Escape)) return EndCapture();
        for (int k = 1; k < Engine::KEY_CODE_COUNT; ++k) {
            const auto key = static_cast<KeyCode>(k);
            // A reserved key is passed over and the capture goes on waiting. If several usable
            // keys go down in one frame, the lowest key code wins.
            if (!Input::GetKeyDown(key) || ControlBindings::IsReservedKey(key)) continue;
            ControlBindings b = ControlBindings::Current();
            // Must come before EndCapture, which empties mCapture and with it the action to bind.
            b.BindKey(mCapture->action, key);
            EndCapture();
            return Apply(b);
        }
        return;
    }
    // Every pad is polled, but only the button number is bound, not the pad it came from.
    for (int pad = 0; pad < Engine::MAX_PADS; ++pad) {
        if (Input::GetPadButtonDown(pad, PadButton::Start) || Input::GetPadButtonDown(pad, PadButton::Back))
            return EndCapture();
        for (int i = 0; i < Engine::PAD_BUTTON_COUNT; ++i) {
            const int button = i;
            if (!Input::GetPadButtonDown(pad, button) || ControlBindings::IsReservedPadButton(button))
                continue;
            ControlBindings b = ControlBindings::Current();
            b.BindPad(mCapture->action, button);
            EndCapture();
            return Apply(b);
        }
    }
    // Lets the keyboard cancel a pad capture too, for a player with no pad at hand.
    if (Input::GetKeyDown(KeyCode::Escape)) EndCapture();
}

// Works whichever of this and Update runs first when one press is both Escape and the back key. If
// Update was first, the capture is gone but its end frame equals this one, so the page stays open;
// if this runs first, Update finds no capture. The press is reported as taken in either case.
bool ControlsPanel::ProcessInput() {
    if (!Input::backKeyDown()) return false;
    // The back key that ends a capture belongs to the capture; otherwise it closes the page.
    if (mCapture)
        EndCapture();
    else if (mCaptureEndedFrame != Engine::Time::frameCount())
        Evt_Close();
    return true;
}

void ControlsPanel::Refresh() {
    const std::pair<Engine::Label*, std::string> texts[] = {
        {m_Title, Text("controls_title", "Controls")},
        {m_KeysHeading, Text("controls_column_keys", "Keyboard")},
        {m_PadHeading, Text("controls_column_pad", "Game pad")},
        {m_ResetCaption, Text("controls_reset", "Reset to defaults")},
        {m_BackCaption, Text("controls_back", "Back")}};
    for (const auto& [label, text] : texts)
        if (label) label->SetText(text);
    for (int i = 0; i < Game::CONTROL_ACTION_COUNT; ++i)
        if (Engine::Label* l = m_ActionLabels[static_cast<size_t>(i)])
            l->SetText(Game::InputHints::ActionLabel(static_cast<ControlAction>(i)));
    const ControlBindings& b = ControlBindings::Current();
    for (int i = 0; i < Game::CONTROL_ACTION_COUNT; ++i) {
        const auto action = static_cast<ControlAction>(i);
        // A caption waits only if both the device and the action match: during a key capture the
        // same action's pad caption keeps its label.
        const bool waitingKey = mCapture && !mCapture->pad && mCapture->action == action;
        const bool waitingPad = mCapture && mCapture->pad && mCapture->action == action;
        if (Engine::Label* l = m_KeyCaptions[static_cast<size_t>(i)])
            l->SetText(waitingKey ? "…" : Game::InputHints::KeyLabel(b.Key(action)));
        if (Engine::Label* l = m_PadCaptions[static_cast<size_t>(i)])
            l->SetText(waitingPad ? "…" : Game::InputHints::PadLabel(b.Pad(action)));
    }
    if (m_OneHandCaption)
        m_OneHandCaption->SetText(b.oneHand ? Text("controls_one_hand_on", "One hand: on")
                                            : Text("controls_one_hand_off", "One hand: off"));
    // The prompt comes last because of the early returns here and in the idle case; text set
    // further down would be skipped by them.
    if (!m_Prompt) return;
    if (!mCapture) {
        m_Prompt->SetText(Text("controls_prompt_idle", "Click a binding, then press the new key or button"));
        return;
    }
    const std::string what = Game::InputHints::ActionLabel(mCapture->action);
    // The pattern may be a translation known only at run time, hence fmt::runtime. It may use only
    // {0}, the action's name, since fmt throws on an index without an argument.
    m_Prompt->SetText(fmt::format(
        fmt::runtime(mCapture->pad ? Text("controls_prompt_pad", "Press a pad button for {0} (Start cancels)")
                                   : Text("controls_prompt_key", "Press a key for {0} (Escape cancels)")),
        what));
}

} // namespace Plonkett::UI
