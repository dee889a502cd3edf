// The credit blocks of a table written for the test: the count stops at the first missing title, so
// a gap in the numbering hides every block after it.
#include "ui/screens/CreditsScreen.h"
#include "../localization/LocalizationFixture.h"
#include "engine/render/Label.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/CreditBlock.h"

namespace {

using Plonkett::Screens::CreditsScreen;
using Plonkett::UI::CreditBlock;

// The tests run the credits screen against a small language table. Each test writes the table,
// creates the localization manager and only then calls Build, because the screen makes its blocks
// from the current table when it is switched on. What was made is then read back through the
// container, both as a count and as text.
class CreditsScreenTest : public Testing::LocalizationTest {
protected:
    /// A credits screen over the current table, with a block template of two labels.
    CreditsScreen* Build() {
        Engine::GameObject* g = Engine::GameObject::Create("Credits");
        // The object stays inactive while the screen is added and wired, so its start-up finds the
        // container and the template already set. Switching it on earlier would run it with both
        // fields empty.
        g->SetActive(false);
        Engine::GameObject* container = Engine::GameObject::Create("Blocks", g);
        auto* screen = g->AddComponent<CreditsScreen>();
        screen->m_CreditBlockContainer = Engine::RectTransform::Of(container);
        // The template is a name with a factory. Each call builds a new block under the parent it
        // is given, with both labels assigned before the block is returned, so Titles can read
        // them without checking.
        screen->m_CreditBlockTemplate = {
            "Block", [](Engine::GameObject* parent) {
                Engine::GameObject* b = Engine::GameObject::Create("Block", parent);
                auto* block = b->AddComponent<CreditBlock>();
                block->m_TitleText = Engine::GameObject::Create("Title", b)->AddComponent<Engine::Label>();
                block->m_ContentText =
                    Engine::GameObject::Create("Content", b)->AddComponent<Engine::Label>();
                return b;
            }};
        g->SetActive(true);
        return screen;
    }
    // Joins each block's two labels as "title/content", in child order, so one comparison covers
    // the number of blocks, their order and the pairing of titles with contents.
    std::vector<std::string> Titles(const CreditsScreen* screen) const {
        std::vector<std::string> titles;
        for (CreditBlock* b :
             screen->m_CreditBlockContainer->gameObject()->GetComponentsInChildren<CreditBlock>())
            titles.push_back(b->m_TitleText->text() + "/" + b->m_ContentText->text());
        return titles;
    }
};

TEST_F(CreditsScreenTest, BlocksStopAtTheFirstMissingTitleEvenWithLaterOnesPresent) {
    // Index 3 has content but no title, and index 4 is complete. Counting goes 0, 1, 2 and ends at
    // 3, so neither "no title" nor "Thanks" may appear.
    WriteLanguage("en", R"({
      "creditblock_title_0": "Code", "creditblock_content_0": "A",
      "creditblock_title_1": "Art", "creditblock_content_1": "B",
      "creditblock_title_2": "Sound", "creditblock_content_2": "C",
      "creditblock_content_3": "no title",
      "creditblock_title_4": "Thanks", "creditblock_content_4": "E"
    })");
    CreateManager({Language("English", "en")});
    CreditsScreen* screen = Build();
    EXPECT_EQ(screen->BlockCount(), 3);
    EXPECT_EQ(Titles(screen), (std::vector<std::string>{"Code/A", "Art/B", "Sound/C"}));
}

TEST_F(CreditsScreenTest, ATableWithoutTheFirstTitleGivesNoBlocks) {
    WriteLanguage("en", R"({"creditblock_title_1": "Art", "creditblock_content_1": "B"})");
    CreateManager({Language("English", "en")});
    CreditsScreen* screen = Build();
    EXPECT_EQ(screen->BlockCount(), 0);
    // The container must be empty as well as the count zero, so no block, not even an unfilled
    // one, is left in it.
    EXPECT_EQ(screen->m_CreditBlockContainer->gameObject()->childCount(), 0);
}

} // namespace
