// Builds the card from user-interface pieces, laid out for the 1920 x 1080 reference screen.
#include "engine/platform/HouseAdCard.h"
#include "engine/core/Runtime.h"
#include "engine/render/Label.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

// A function-local static is built on first use, so a source can be set even while other globals
// are still being initialised. It starts empty.
HouseAdCard::TextSource& Source() {
    static HouseAdCard::TextSource source;
    return source;
}

// The source gets the fallback as well as the key, so it can return the English text itself for a
// key it does not know.
std::string Text(std::string_view key, std::string_view fallback) {
    return Source() ? Source()(key, fallback) : std::string(fallback);
}

const Color INK = Color::FromRGB(0x0B1226);
const Color PANEL = Color::FromRGB(0x1B2440);
const Color CYAN = Color::FromRGB(0x4CC9F0);
const Color PINK = Color::FromRGB(0xFF4F8B);
const Color GOLD = Color::FromRGB(0xFFD23F);
const Color PAPER = Color::FromRGB(0xF2F4FF);

/// A piece centred at `at` in its parent; a size of zero stretches it over the parent.
Image* Piece(const char* name, GameObject* parent, Vector2 size, Color color, Vector2 at = {},
             float corner = 0.0f) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform* rt = RectTransform::Of(go);
    // Only the width is tested, so {} means stretch; a stretched piece ignores `at`.
    if (size.x <= 0.0f)
        rt->Stretch();
    else
        rt->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
    Image* image = go->AddComponent<Image>();
    image->SetColor(color);
    if (corner > 0.0f) {
        image->m_Shape = ImageShape::RoundedRectangle;
        image->m_CornerRadius = corner;
    }
    return image;
}

Image* Disc(const char* name, GameObject* parent, float diameter, Color color, Vector2 at) {
    Image* disc = Piece(name, parent, {diameter, diameter}, color, at);
    disc->m_Shape = ImageShape::Ellipse;
    return disc;
}

// `at` is the centre of the text box, not its left edge, whatever the alignment.
Label* Words(const char* name, GameObject* parent, std::string text, Vector2 at, Vector2 size, float fontSize,
             Color color, Label::HorizontalAlignment align = Label::HorizontalAlignment::Left) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform::Of(go)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
    Label* label = go->AddComponent<Label>();
    label->SetText(std::move(text));
    label->SetSize(size);
    label->m_FontSize = fontSize;
    label->SetColor(color);
    label->m_HorizontalAlignment = align;
    return label;
}

/// The backdrop darkens towards the bottom in bands, a gradient made of flat pieces.
void Backdrop(GameObject* root) {
    Piece("Backdrop", root, {}, INK);
    constexpr int BANDS = 8;
    for (int i = 0; i < BANDS; ++i) {
        // Eight bands of 135 fill the 1080 reference height: the centres run from 472.5 down to
        // -472.5, so the edges meet 540 and -540. Alpha falls from 0.11 to 0.019 and stays
        // positive; more bands need both formulas changed. The width of 4000 leaves 1040 units to
        // spare on each side of the 1920 reference.
        const float y = 540.0f - 67.5f - 135.0f * static_cast<float>(i);
        Piece("Band", root, {4000.0f, 135.0f}, CYAN.WithAlpha(0.11f - 0.013f * static_cast<float>(i)),
              {0, y});
    }
}

/// A small picture of the field: a paddle at each side, the centre line, a bumper and the puck with
/// the trail of where it has been.
void FieldPicture(GameObject* panel) {
    GameObject* field = Piece("Field", panel, {440.0f, 300.0f}, INK, {-320.0f, 20.0f}, 28.0f)->gameObject();
    // Dashes 28 high every 50 units, with centres from 125 to -125, stay symmetrical inside the
    // 300-high field.
    for (int i = 0; i < 6; ++i)
        Piece("Centre", field, {6.0f, 28.0f}, PAPER.WithAlpha(0.25f),
              {0.0f, 125.0f - 50.0f * static_cast<float>(i)});
    Piece("LeftPaddle", field, {20.0f, 96.0f}, CYAN, {-190.0f, 40.0f}, 10.0f);
    Piece("RightPaddle", field, {20.0f, 96.0f}, PINK, {190.0f, -50.0f}, 10.0f);
    // The three discs share one centre and shrink from 92 to 62 to 30; move them together.
    Disc("BumperGlow", field, 92.0f, PINK.WithAlpha(0.35f), {60.0f, 70.0f});
    Disc("Bumper", field, 62.0f, PINK, {60.0f, 70.0f});
    Disc("BumperCap", field, 30.0f, PAPER, {60.0f, 70.0f});
    // Runs from the far end of the trail towards the puck. At i = 4 the disc is 18 wide with alpha
    // 0.1 at (-206, 32); at i = 1 it is 30 wide with alpha 0.4 at (-104, -22). The farthest one
    // reaches x = -215, just inside the field's edge at -220.
    for (int i = 4; i >= 1; --i)
        Disc("Trail", field, 34.0f - 4.0f * static_cast<float>(i),
             GOLD.WithAlpha(0.5f - 0.1f * static_cast<float>(i)),
             {-70.0f - 34.0f * static_cast<float>(i), -40.0f + 18.0f * static_cast<float>(i)});
    Disc("Puck", field, 38.0f, GOLD, {-70.0f, -40.0f});
}

} // namespace

// A card already on screen keeps its texts, since Create reads the source once while building.
void HouseAdCard::SetTextSource(TextSource source) {
    Source() = std::move(source);
}

HouseAdCard* HouseAdCard::Create() {
    if (!Runtime::current()) return nullptr;
    GameObject* root = GameObject::Create("HouseAdvertCard");
    if (!root) return nullptr;
    // A scene change does not remove the card, so whoever made it has to destroy its object.
    GameObject::DontDestroyOnLoad(root);
    RectTransform::Of(root);
    root->AddComponent<Canvas>()->m_SortingOrder = SORTING_ORDER;
    root->AddComponent<CanvasScaler>()->m_MatchWidthOrHeight = 1.0f;
    Backdrop(root);
    GameObject* panel = Piece("Panel", root, {1240.0f, 680.0f}, PANEL, {}, 48.0f)->gameObject();
    Piece("Edge", panel, {1160.0f, 8.0f}, PINK, {0.0f, 334.0f}, 4.0f);
    GameObject* tag =
        Piece("Tag", panel, {200.0f, 56.0f}, PAPER.WithAlpha(0.12f), {-480.0f, 260.0f}, 28.0f)->gameObject();
    Words("Label", tag, Text("housead_tag", "Advert"), {}, {190.0f, 56.0f}, 32.0f, PAPER.WithAlpha(0.8f),
          Label::HorizontalAlignment::Center);
    FieldPicture(panel);
    HouseAdCard* card = root->AddComponent<HouseAdCard>();
    // The title spans x from -50 to 550, and the field picture from -540 to -100, which leaves a
    // gap of 50 between them. The text below uses the same column.
    card->mTitle = Words("Title", panel, Text("housead_title", "Plonkett"), {250.0f, 150.0f},
                         {600.0f, 120.0f}, 96.0f, GOLD);
    card->mText =
        Words("Text", panel,
              Text("housead_text", "Two paddles, one puck, and the field keeps changing. Keep the puck "
                                   "alive!"),
              {250.0f, 0.0f}, {600.0f, 180.0f}, 42.0f, PAPER);
    Words("Reward", panel, Text("housead_reward", "Your reward is on its way"), {0.0f, -200.0f},
          {1000.0f, 60.0f}, 36.0f, PAPER.WithAlpha(0.7f), Label::HorizontalAlignment::Center);
    Image* track = Piece("Track", panel, {1000.0f, 30.0f}, INK, {0.0f, -260.0f}, 15.0f);
    // Stretched over the track, the bar shows the count-down through its fill amount, so its
    // rectangle never has to be resized.
    Image* bar = Piece("Bar", track->gameObject(), {}, CYAN);
    bar->m_Type = ImageType::Filled;
    bar->m_FillMethod = FillMethod::Horizontal;
    bar->m_FillOrigin = FillOrigin::Left;
    card->mBar = bar;
    return card;
}

// With 2 of 5 seconds left the caller passes 0.4. The bar is null on a card that Create did not
// build; this call then does nothing and remaining() answers 0.
void HouseAdCard::SetRemaining(float fraction) {
    if (mBar) mBar->SetFillAmount(fraction);
}

float HouseAdCard::remaining() const {
    return mBar ? mBar->fillAmount() : 0.0f;
}

} // namespace Engine
