/*
 * Assembles shared pieces of menu screens: translated text, a heading, buttons and a volume
 * slider. Text with a localization path ends up in Localize, whether it comes from LocalizedText,
 * Heading or LocalizedButton. The gear and the slider are layered from plain shapes in creation
 * order, with the decorative images closed to touches so that the control itself receives them.
 * The controls are returned without handlers or values, which are left to the caller.
 */
#include "menu/MenuScreenParts.h"
#include "engine/render/Label.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "localization/ui/LocalizedLabel.h"
#include "ui/FocusRing.h"

namespace Plonkett::Scenes::Menu {

using namespace Engine;
using Plonkett::UI::MenuStyle;

// The path and the label must be set before UpdateLabel, which works from them. Returning the same
// label lets the call wrap the one that creates it.
Label* Localize(Label* label, const std::string& path) {
    auto* localized = label->gameObject()->AddComponent<Ostrel::UI::LocalizedLabel>();
    localized->m_LocalizedString = path;
    localized->m_Label = label;
    localized->UpdateLabel();
    return label;
}

Label* LocalizedText(GameObject* parent, const char* name, const std::string& path, Vector2 at, Vector2 size,
                     float fontSize, Color color) {
    // The path also serves as the initial text, before Localize attaches the translation.
    return Localize(MenuStyle::Text(parent, name, path, at, size, fontSize, color), path);
}

void Heading(GameObject* screen, const std::string& titlePath) {
    GameObject* top = GameObject::Create("Heading", screen);
    // Anchored to both top corners, so a width of 0 means the full width of the screen; the strip
    // is 160 high and hangs 40 below the top edge.
    RectTransform::Of(top)->Set({0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -40.0f}, {0.0f, 160.0f});
    LocalizedText(top, "Title", titlePath, {0.0f, 10.0f}, {1300.0f, 120.0f}, MenuStyle::TITLE_SIZE,
                  MenuStyle::Text());
    // The title box reaches down to -50 from the strip's centre and the rule spans -58 to -66,
    // leaving a gap of 8 between them.
    MenuStyle::Box(top, "Rule", {0.0f, -62.0f}, {220.0f, 8.0f}, MenuStyle::Accent(), 4.0f)->m_RaycastTarget =
        false;
}

Button* LocalizedButton(GameObject* parent, const char* name, const std::string& captionPath, Vector2 at,
                        Vector2 size, Color color) {
    Button* button = MenuStyle::MakeButton(parent, name, captionPath, at, size, color);
    // The caption is looked up by child name. If there is no such child, or it has no Label, the
    // button is still returned, just without a localized caption.
    if (GameObject* caption = button->gameObject()->Find("Caption"))
        if (auto* label = caption->GetComponent<Label>()) Localize(label, captionPath);
    return button;
}

Button* GearButton(GameObject* parent, const char* name, Vector2 at, float diameter) {
    Button* button = MenuStyle::MakeButton(parent, name, "", at, {diameter, diameter}, MenuStyle::Panel());
    GameObject* gear = GameObject::Create("Gear", button->gameObject());
    RectTransform::Of(gear)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {diameter, diameter});
    const float d = diameter * 0.56f;
    // Three crossed bars make six teeth around a wheel with a hole.
    for (int i = 0; i < 3; ++i) {
        // Each bar runs through the centre and shows a tooth at both ends, so turns of 0, 60 and
        // 120 degrees cover the circle. For a diameter of 100 the bar is 56 long and the wheel
        // about 41 wide, so teeth stick out by about 7.
        Image* tooth = MenuStyle::Box(gear, "Tooth", {}, {d * 0.24f, d}, MenuStyle::Text(), d * 0.05f);
        tooth->transform().SetLocalEulerAngles({0, 0, 60.0f * static_cast<float>(i)});
    }
    Image* wheel = MenuStyle::Box(gear, "Wheel", {}, {d * 0.74f, d * 0.74f}, MenuStyle::Text());
    wheel->m_Shape = ImageShape::Ellipse;
    // Painted in the button's own panel colour, which makes it look cut through the wheel.
    Image* hole = MenuStyle::Box(gear, "Hole", {}, {d * 0.3f, d * 0.3f}, MenuStyle::Panel());
    hole->m_Shape = ImageShape::Ellipse;
    for (Image* image : gear->GetComponentsInChildren<Image>(true))
        image->m_RaycastTarget = false;
    return button;
}

Slider* VolumeSlider(GameObject* parent, const char* name, Vector2 at, float width) {
    const float height = MenuStyle::BUTTON_HEIGHT;
    GameObject* g = GameObject::Create(name, parent);
    RectTransform::Of(g)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {width, height});
    // The whole row takes the touch; the track is drawn thin within it.
    auto* hit = g->AddComponent<Image>();
    hit->SetColor(Color::clear());
    // Created before the track so that it lies behind it, reaching 20 past each end; a corner
    // radius of half the height rounds its ends fully.
    Image* ring = MenuStyle::Box(g, "FocusRing", {}, {width + 40.0f, height},
                                 MenuStyle::Gold().WithAlpha(0.18f), height * 0.5f);
    ring->m_RaycastTarget = false;
    Image* track = MenuStyle::Box(g, "Track", {}, {width, 22.0f}, MenuStyle::Panel(), 11.0f);
    track->m_RaycastTarget = false;
    GameObject* fillArea = GameObject::Create("FillArea", track->gameObject());
    RectTransform::Of(fillArea)->Stretch();
    GameObject* fill = GameObject::Create("Fill", fillArea);
    // Starts with no width at the track's left edge and is stretched over its height; the slider
    // takes charge of it through SetFillRect.
    RectTransform::Of(fill)->Set({0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {0, 0});
    auto* fillImage = fill->AddComponent<Image>();
    fillImage->SetColor(MenuStyle::Cyan());
    fillImage->m_Shape = ImageShape::RoundedRectangle;
    fillImage->m_CornerRadius = 11.0f;
    fillImage->m_RaycastTarget = false;
    GameObject* handleArea = GameObject::Create("HandleArea", track->gameObject());
    RectTransform::Of(handleArea)->Stretch();
    GameObject* handle = GameObject::Create("Handle", handleArea);
    // Fixed at 64 across and pivoted at its centre, so at the left end half the knob hangs 32 past
    // the track.
    RectTransform::Of(handle)->Set({0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {}, {64.0f, 64.0f});
    auto* knob = handle->AddComponent<Image>();
    knob->m_Shape = ImageShape::Ellipse;
    knob->SetColor(Color::white());
    knob->m_RaycastTarget = false;
    auto* slider = g->AddComponent<Slider>();
    // The knob is the graphic that shows the slider's state colours, since the touch image is
    // transparent.
    slider->SetTargetGraphic(knob);
    slider->m_Colors.normalColor = MenuStyle::Gold();
    slider->m_Colors.highlightedColor = MenuStyle::Gold();
    slider->m_Colors.selectedColor = Color::white();
    slider->m_Colors.pressedColor = MenuStyle::Accent();
    slider->SetFillRect(RectTransform::Of(fill));
    slider->SetHandleRect(RectTransform::Of(handle));
    // Links the slider to the ring's object, so the highlight can follow the slider's focus.
    auto* focus = g->AddComponent<UI::FocusRing>();
    focus->m_Selectable = slider;
    focus->m_Ring = ring->gameObject();
    return slider;
}

} // namespace Plonkett::Scenes::Menu
