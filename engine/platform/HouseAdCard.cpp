// Builds the card from user-interface pieces, laid out for the 1920 x 1080 reference screen.
#include "engine/platform/HouseAdCard.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {
// Makes a coloured image under the parent. A width of zero or less stretches it over the parent;
// otherwise it is centred there with the given size.
Image* Piece(const char* name, GameObject* parent, Vector2 size, Color color) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform* rt = RectTransform::Of(go);
    if (size.x <= 0.0f)
        rt->Stretch();
    else
        rt->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
    Image* image = go->AddComponent<Image>();
    image->SetColor(color);
    return image;
}
} // namespace

HouseAdCard* HouseAdCard::Create() {
    // Checked before anything is created, so no half-built card is left behind.
    if (!Runtime::current()) return nullptr;
    GameObject* root = GameObject::Create("HouseAdvertCard");
    if (!root) return nullptr;
    GameObject::DontDestroyOnLoad(root);
    RectTransform::Of(root);
    root->AddComponent<Canvas>()->m_SortingOrder = SORTING_ORDER;
    root->AddComponent<CanvasScaler>();
    // The empty size takes the stretch branch, so the backdrop fills the whole canvas.
    Piece("Backdrop", root, {}, Color::FromRGB(0x0E1320));
    GameObject* panel = Piece("Panel", root, {1100.0f, 560.0f}, Color::FromRGB(0x24324F))->gameObject();
    Piece("Badge", panel, {260.0f, 260.0f}, Color::FromRGB(0xF2A541))->m_Shape = ImageShape::Ellipse;
    Image* track = Piece("Track", panel, {900.0f, 36.0f}, Color::FromRGB(0x3A4A6B));
    // Measured from the panel's centre: the track spans -218 to -182, inside the panel's lower
    // edge at -280 and clear of the badge, which ends at -130.
    RectTransform::Of(track->gameObject())->SetAnchoredPosition({0.0f, -200.0f});
    // Stretched over the track, so a fill amount of 1 covers it and smaller amounts leave the
    // right part bare.
    Image* bar = Piece("Bar", track->gameObject(), {}, Color::FromRGB(0x4CC9F0));
    bar->m_Type = ImageType::Filled;
    bar->m_FillMethod = FillMethod::Horizontal;
    bar->m_FillOrigin = FillOrigin::Left;
    HouseAdCard* card = root->AddComponent<HouseAdCard>();
    card->mBar = bar;
    return card;
}

// With 2 of 5 seconds left the service passes 0.4.
void HouseAdCard::SetRemaining(float fraction) {
    if (mBar) mBar->SetFillAmount(fraction);
}

float HouseAdCard::remaining() const {
    return mBar ? mBar->fillAmount() : 0.0f;
}

} // namespace Engine
