// LocalizedString: the found text inside its format, or the path itself, transformed last.
#include "localization/LocalizedString.h"
#include "game/localization/LocalizationFixture.h"

using namespace Halverd::Localization;
using Halverd::Localization::UI::TextTransform;
using Testing::LocalizationTest;

// Follows a LocalizedString from its path to the text it shows, with a manager and without one. A
// missing path skips the format but still takes the transform, which is why the absent rows show
// no tags. The path nothing gives empty text instead of itself, so an empty result is not treated
// like a missing path.
TEST_F(LocalizationTest, LocalizedStringShowsTheFoundTextOrElseItsPath) {
    CreateManagerWithSmallTable();
    struct Case {
        LocalizedString value;
        const char* expected;
    };
    const Case cases[] = {
        {LocalizedString("multiball"), "Multi-ball!"},
        {LocalizedString("multiball", TextTransform::UpperCase), "MULTI-BALL!"},
        {LocalizedString("absent_path", TextTransform::UpperCase), "ABSENT_PATH"},
        {LocalizedString("<b>{0}</b>", "multiball", TextTransform::None), "<b>Multi-ball!</b>"},
        {LocalizedString("<b>{0}</b>", "absent", TextTransform::None), "absent"}, // no format for a fallback
        {LocalizedString("[{0}]", "level_name_pinball", TextTransform::LowerCase), "[pinball wizard]"},
        {LocalizedString("nothing"), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value.Text(), c.expected) << c.value.Path();
    // Plain text converts both ways.
    LocalizedString implicitPath = std::string("multiball");
    // Converting back to a string gives the looked-up text, not the path that went in.
    std::string text = implicitPath;
    EXPECT_EQ(text, "Multi-ball!");
    EXPECT_EQ(implicitPath.Transform(), TextTransform::None);
    EXPECT_EQ(implicitPath.Format(), "");
}

TEST_F(LocalizationTest, LocalizedStringWithoutATableShowsThePath) {
    // With no manager the path counts as missing: the brackets of the format stay away, yet the
    // transform applies.
    EXPECT_EQ(LocalizedString("[{0}]", "multiball", TextTransform::UpperCase).Text(), "MULTIBALL");
}
