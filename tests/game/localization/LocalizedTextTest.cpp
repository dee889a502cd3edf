// The localized text and label components beside a rich-text label.
#include "localization/ui/LocalizedText.h"
#include "engine/render/Label.h"
#include "engine/scene/SceneManager.h"
#include "game/localization/LocalizationFixture.h"
#include "localization/ui/LocalizedLabel.h"

using namespace Halverd::Localization;
using Halverd::Localization::UI::LocalizedText;
using Halverd::Localization::UI::TextTransform;
using Ostrel::UI::LocalizedLabel;

namespace {
// Drives two components that write looked-up text into a Label on their own object, and checks
// when each one writes. LocalizedText falls back to its path and has a direct mode, entered by
// SetTextDirect, in which enabling and validation leave the label alone. LocalizedLabel looks its
// text up at each enable, skips an empty path and shows empty text for a missing one. Most tests
// create the manager first, since without it there is no table to look in.
class LocalizedComponents : public Testing::LocalizationTest {
protected:
    // A derived destructor runs before its base's, so the components are unloaded while the
    // members of the base fixture are still alive.
    ~LocalizedComponents() override { runtime.scenes().UnloadEverything(); }

    /// An object with a label and a localized text whose fields are set before it wakes.
    LocalizedText* MakeText(const std::string& path, const std::string& format = {},
                            TextTransform transform = TextTransform::None, bool updateOnEnable = false) {
        Engine::GameObject* g = Engine::GameObject::Create("label");
        // Has to come before the components are added: on an active object the text would wake at
        // once with its default fields.
        g->SetActive(false);
        // The member always points at the label of the latest MakeText call, so a test that makes
        // several objects reads the newest one.
        label = g->AddComponent<Engine::Label>();
        auto* text = g->AddComponent<LocalizedText>();
        text->m_Path = path;
        text->m_Format = format;
        text->m_TextTransform = transform;
        text->m_UpdateOnEnable = updateOnEnable;
        g->SetActive(true);
        return text;
    }

    Engine::Label* label = nullptr;
};
} // namespace

TEST_F(LocalizedComponents, ALocalizedTextShowsItsPathsTextOrThePathItself) {
    CreateManagerWithSmallTable();
    struct Case {
        const char* path;
        const char* format;
        TextTransform transform;
        const char* expected;
    };
    const Case cases[] = {
        {"multiball", "", TextTransform::UpperCase, "MULTI-BALL!"},
        {"no_such_path", "", TextTransform::UpperCase, "NO_SUCH_PATH"},
        {"multiball", "<color=#FF0000>{0}</color> now", TextTransform::None,
         "<color=#FF0000>Multi-ball!</color> now"},
        {"no_such_path", "<b>{0}</b>", TextTransform::None, "no_such_path"},
    };
    for (const Case& c : cases) {
        MakeText(c.path, c.format, c.transform);
        EXPECT_EQ(label->text(), c.expected) << c.path << " " << c.format;
    }
}

TEST_F(LocalizedComponents, ADirectSetSurvivesEnablingUntilANewPathIsSet) {
    CreateManagerWithSmallTable();
    // With updateOnEnable on, the enable further down would look the path up again if direct mode
    // did not hold it back.
    LocalizedText* text = MakeText("multiball", "", TextTransform::None, /*updateOnEnable*/ true);
    EXPECT_EQ(text->Text(), "Multi-ball!");
    text->SetTextDirect("42 points", TextTransform::UpperCase);
    EXPECT_EQ(label->text(), "42 POINTS");
    text->gameObject()->SetActive(false);
    text->gameObject()->SetActive(true);
    EXPECT_EQ(label->text(), "42 POINTS");
    text->m_Path = "level_name_pinball";
    text->OnValidate(); // edited settings do not overwrite a direct set either
    EXPECT_EQ(label->text(), "42 POINTS");
    // This path's text differs from both the direct text and the path tried just before, so the
    // check below can pass only if the refresh wrote to the label.
    text->m_Path = "multiball";
    text->UpdateText(); // an explicit refresh still works in direct mode
    EXPECT_EQ(label->text(), "Multi-ball!");
    text->SetTextDirect("again");
    // Setting a path also ends direct mode, which is why the enable at the end of this test writes
    // again.
    text->SetPathAndUpdate("level_name_pinball");
    EXPECT_EQ(label->text(), "Pinball Wizard");
    text->SetText("plain"); // writing Text keeps the localized mode
    // The component is localized and updates on enable, so switching it off and on replaces plain
    // with the text of its path.
    text->gameObject()->SetActive(false);
    text->gameObject()->SetActive(true);
    EXPECT_EQ(label->text(), "Pinball Wizard");
}

TEST_F(LocalizedComponents, DirectSetsUseTheFormatAndLocalizedStringsTheirOwnText) {
    CreateManagerWithSmallTable();
    LocalizedText* text = MakeText("multiball", "[{0}]", TextTransform::LowerCase);
    EXPECT_EQ(label->text(), "[multi-ball!]");
    // No transform is passed, so the component's own one is used along with its format: Seven
    // becomes [seven].
    text->SetTextDirect("Seven");
    EXPECT_EQ(label->text(), "[seven]");
    // A LocalizedString brings its own transform and format, so the brackets and the lower case of
    // the component do not show.
    text->SetLocalizedString(LocalizedString("level_name_pinball", TextTransform::UpperCase));
    EXPECT_EQ(label->text(), "PINBALL WIZARD");
    EXPECT_EQ(text->GetLocalizedString().Path(), "multiball"); // the written value's path is not stored
    // This value is built from the component's own path, format and transform, so its text differs
    // from what the label shows at this moment.
    EXPECT_EQ(text->GetLocalizedString().Text(), "[multi-ball!]");
    EXPECT_FALSE(text->IsNullOrEmpty());
    text->SetText("");
    EXPECT_TRUE(text->IsNullOrEmpty());
}

TEST_F(LocalizedComponents, WithoutALabelALocalizedTextDoesNothing) {
    CreateManagerWithSmallTable();
    auto* text = Engine::GameObject::Create("bare")->AddComponent<LocalizedText>();
    // There is no label to write to, but the path is kept; the refresh after a label arrives
    // depends on that.
    text->SetPathAndUpdate("multiball");
    text->SetTextDirect("x");
    EXPECT_TRUE(text->IsNullOrEmpty());
    EXPECT_EQ(text->Text(), "");
    // A label that arrives later is found on the next refresh.
    auto* lateLabel = text->gameObject()->AddComponent<Engine::Label>();
    text->UpdateText();
    EXPECT_EQ(lateLabel->text(), "Multi-ball!");
}

TEST_F(LocalizedComponents, ALocalizedLabelRefreshesOnEveryEnable) {
    Engine::GameObject* g = Engine::GameObject::Create("label");
    g->SetActive(false);
    auto* richLabel = g->AddComponent<Engine::Label>();
    // A marker text, which shows whether waking the component wrote to the label.
    richLabel->SetText("kept");
    auto* localized = g->AddComponent<LocalizedLabel>();
    localized->m_TextTransform = TextTransform::UpperCase;
    g->SetActive(true);
    EXPECT_EQ(richLabel->text(), "kept"); // empty path: the label is left alone

    localized->m_LocalizedString = "multiball";
    localized->UpdateLabel();
    // Without a manager the lookup gives this constant word, and the upper-case transform is not
    // applied to it.
    EXPECT_EQ(richLabel->text(), "NotInitialized");
    CreateManagerWithSmallTable();
    g->SetActive(false);
    g->SetActive(true);
    EXPECT_EQ(richLabel->text(), "MULTI-BALL!");
    richLabel->SetText("written over");
    g->SetActive(false);
    g->SetActive(true);
    EXPECT_EQ(richLabel->text(), "MULTI-BALL!") << "a label written over since is filled again";
    WriteLanguage("fr", R"({"multiball": "Multi-balle !"})");
    // The label was already filled from the first table, so the next enable has to look the path
    // up again instead of keeping the earlier result.
    Localization::Load(Language("French", "fr"));
    g->SetActive(false);
    g->SetActive(true);
    EXPECT_EQ(richLabel->text(), "MULTI-BALLE !") << "another language is looked up again";
    localized->m_LocalizedString = "no_such_path";
    localized->UpdateLabel();
    EXPECT_EQ(richLabel->text(), ""); // a missing path gives empty text, not the path
}
