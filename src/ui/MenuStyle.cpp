/*
 * Builds menu elements as children of a given parent and returns the new component or object, so
 * that the caller can adjust it further. Box and Text are the base pieces: MakeButton layers a
 * ring, a face and a caption from them, and BuildLogo composes its mark the same way. Later
 * siblings draw over earlier ones, so the order of calls inside these two builders is part of the
 * look.
 */
#include "ui/MenuStyle.h"
#include "engine/render/Label.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/ComfortText.h"
#include "ui/FocusRing.h"
#include <algorithm>

namespace Plonkett::UI {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

namespace {
// Alpha is kept and nothing is clamped: a channel of 1.0 at factor 1.15 becomes 1.15.
Color Scaled(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}
} // namespace

Engine::Image* MenuStyle::FillImage(GameObject* parent, const char* name, Color color) {
    GameObject* g = GameObject::Create(name, parent);
    Engine::RectTransform::Of(g)->Stretch();
    auto* image = g->AddComponent<Engine::Image>();
    image->SetColor(color);
    return image;
}

Engine::Image* MenuStyle::Box(GameObject* parent, const char* name, Vector2 at, Vector2 size, Color color,
                              float cornerRadius) {
    GameObject* g = GameObject::Create(name, parent);
    Engine::RectTransform::Of(g)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
    auto* image = g->AddComponent<Engine::Image>();
    image->SetColor(color);
    // A radius of 0 leaves the image's default shape, which a caller may then replace, as
    // BuildLogo does for the puck.
    if (cornerRadius > 0.0f) {
        image->m_Shape = Engine::ImageShape::RoundedRectangle;
        image->m_CornerRadius = cornerRadius;
    }
    return image;
}

Engine::Label* MenuStyle::Text(GameObject* parent, const char* name, const std::string& text, Vector2 at,
                               Vector2 size, float fontSize, Color color) {
    GameObject* g = GameObject::Create(name, parent);
    Engine::RectTransform::Of(g)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
    auto* label = g->AddComponent<Engine::Label>();
    label->SetText(text);
    label->SetSize(size);
    label->m_FontSize = fontSize;
    // The floor follows the requested size: 48 may shrink to 28.8.
    label->m_MinFontSize = fontSize * MIN_TEXT_SCALE;
    label->SetColor(color);
    ComfortText::Attach(label);
    return label;
}

Engine::Button* MenuStyle::MakeButton(GameObject* parent, const char* name, const std::string& caption,
                                      Vector2 at, Vector2 size, Color color) {
    GameObject* g = GameObject::Create(name, parent);
    Engine::RectTransform::Of(g)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
    // The ring sits behind the face, a little larger, and shows only while the button has the focus.
    Engine::Image* ring =
        Box(g, "FocusRing", {}, size + Vector2{24.0f, 24.0f}, Gold(), size.y * 0.5f + 12.0f);
    // The rim reaches 12 units past the button and would otherwise catch touches outside the face.
    ring->m_RaycastTarget = false;
    // Half the height as radius makes the ends semicircles: 55 for a 110-high button, while its
    // ring, 134 high, gets 67.
    Engine::Image* face = Box(g, "Face", {}, size, Color::white(), size.y * 0.5f);
    auto* button = g->AddComponent<Engine::Button>();
    // The state colours below therefore act on the face and leave the ring and the caption alone.
    button->SetTargetGraphic(face);
    button->m_Colors.normalColor = color;
    button->m_Colors.highlightedColor = Scaled(color, 1.15f);
    button->m_Colors.selectedColor = Scaled(color, 1.2f);
    button->m_Colors.pressedColor = Scaled(color, 0.7f);
    button->m_Colors.disabledColor = Muted().WithAlpha(0.45f);
    // The caption keeps clear of the rounded ends.
    const Vector2 captionBox{std::max(size.x - size.y * 0.4f, size.x * 0.7f), size.y};
    // A 400 by 110 button gets a 356-wide caption box (400 - 44). At 120 by 110 the same sum gives
    // 76, so the 70 percent floor of 84 applies.
    Text(g, "Caption", caption, {}, captionBox, BODY_SIZE, Text());
    auto* focus = g->AddComponent<FocusRing>();
    focus->m_Selectable = button;
    focus->m_Ring = ring->gameObject();
    return button;
}

GameObject* MenuStyle::BuildLogo(GameObject* parent, Vector2 at, float scale) {
    GameObject* logo = GameObject::Create("Logo", parent);
    Engine::RectTransform::Of(logo)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at,
                                         Vector2{900.0f, 320.0f} * scale);
    // Each offset, size, radius and font size below is multiplied by this factor, so a new part
    // must be too or it drifts out of place at other scales.
    const float s = scale;
    // The field's glow behind the mark.
    Box(logo, "Glow", {0.0f, 70.0f * s}, {560.0f * s, 170.0f * s}, Cyan().WithAlpha(0.12f), 85.0f * s);
    Box(logo, "LeftPaddle", {-230.0f * s, 70.0f * s}, {34.0f * s, 150.0f * s}, Cyan(), 17.0f * s);
    Box(logo, "RightPaddle", {230.0f * s, 70.0f * s}, {34.0f * s, 150.0f * s}, Accent(), 17.0f * s);
    Box(logo, "PuckTrail", {-60.0f * s, 55.0f * s}, {150.0f * s, 22.0f * s}, Text().WithAlpha(0.25f),
        11.0f * s);
    Engine::Image* puck = Box(logo, "Puck", {40.0f * s, 75.0f * s}, {84.0f * s, 84.0f * s}, Gold());
    puck->m_Shape = Engine::ImageShape::Ellipse;
    // At scale 0.8 the name is set at 120 and may shrink to 72.
    Text(logo, "Name", "PLONKETT", {0.0f, -95.0f * s}, {900.0f * s, 150.0f * s}, 150.0f * s, Text());
    Box(logo, "Underline", {0.0f, -175.0f * s}, {420.0f * s, 10.0f * s}, Accent(), 5.0f * s);
    // Has to follow the last part, since it reaches only children that exist by now. A caller that
    // wants touches turns a target on afterwards, as the curtains do with their plate.
    for (Engine::Image* image : logo->GetComponentsInChildren<Engine::Image>(true))
        image->m_RaycastTarget = false;
    return logo;
}

} // namespace Plonkett::UI
