// The pinball table's lights in a real round: a puck striking a pop bumper flashes its cap and pulses
// the table lamps around it (only those), the glows come from the fixed pool, and all of it goes dark
// again once the pulse has run.
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Light2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Puck.h"
#include "game/level/pinball/PopBumperFlash.h"
#include "game/level/pinball/TableLights.h"
#include "game/obstacles/GenericSubObjectObstacle.h"
#include "game/obstacles/ObstacleRound.h"
#include "levels/PinballTableLights.h"
#include "persistence/StatsData.h"
#include "prefabs/ObstaclePieces.h"

using namespace Engine;
using namespace Plonkett::Game;
using namespace Plonkett::Game::Level::Pinball;

namespace {

class PinballLights : public Testing::ObstacleRoundTest {
protected:
    TableLights* table = nullptr;
    PopBumperFlash* flash = nullptr;
    /// The table's lamps with a pop bumper at (0, 1.6), next to the ring's top lamps, dealt as the
    /// round's obstacle.
    void Start() {
        StartRound([this](GameObject* parent) {
            GameObject* t = GameObject::Create("Table", parent);
            Plonkett::Scenes::BuildTableLamps(t, Color::FromRGB(0x0F5A3C));
            GameObject* g = GameObject::Create("Composite", Group(t, {0})->gameObject());
            g->AddComponent<Obstacles::GenericSubObjectObstacle>();
            GameObject* bumper = Plonkett::Scenes::MakeBumper(g, "Pop", {0, 1.6f}, 0.6f, Color::red());
            GameObject* cap = GameObject::Create("Cap", bumper);
            Plonkett::Scenes::AddPopFlash(
                bumper, SpriteRenderer::AddShape(cap, SpriteShape::Circle, {0.5f, 0.5f}, Color::red(), 5));
            table = t->GetComponent<TableLights>();
            flash = bumper->GetComponent<PopBumperFlash>();
        });
        ASSERT_NE(table, nullptr);
        Corvane::Persistence::StatsData::Set(StatIds::NextExtraLifeObstacle, 100000);
        logic()->SetIsMoving(true);
        Hits(4);
        Step(30);
        ASSERT_NE(current(), nullptr);
        ASSERT_EQ(current()->State(), Obstacles::GameObstacleState::Active);
    }
    Puck* puck() const { return logic()->ActivePucks().front(); }
    /// Sends the puck straight at the bumper from its left and steps until the cap flashes (or 2 s pass).
    bool HitTheBumper() {
        puck()->ForcePosition({-3.0f, 1.6f, 0});
        puck()->Rigidbody()->SetVelocity({8.0f, 0});
        for (int i = 0; i < 120 && !flash->flashing(); ++i)
            Step();
        return flash->flashing();
    }
    std::vector<size_t> LitLamps() const {
        std::vector<size_t> lit;
        for (size_t i = 0; i < table->m_Lamps.size(); ++i)
            if (table->LampLevel(i) > 0.0f) lit.push_back(i);
        return lit;
    }
    int GlowsOn() const {
        int on = 0;
        for (Light2D* glow : table->m_Glows)
            on += glow->isActiveAndEnabled() && glow->intensity() > 0.0f ? 1 : 0;
        return on;
    }
};

TEST_F(PinballLights, AHitFlashesTheCapAndPulsesOnlyTheLampsNearTheBumper) {
    Start();
    EXPECT_TRUE(LitLamps().empty()) << "the table starts dark";
    EXPECT_EQ(GlowsOn(), 0);
    const Color rest = flash->m_Cap->color();
    ASSERT_TRUE(HitTheBumper());
    EXPECT_GT(flash->m_Cap->color().g, rest.g + 0.3f) << "the cap goes towards its bright colour";
    const std::vector<size_t> lit = LitLamps();
    ASSERT_FALSE(lit.empty());
    const Vector2 bumper = flash->transform().position();
    for (size_t i : lit) {
        const Vector2 at = table->m_Lamps[i]->transform().position();
        EXPECT_LE((at - bumper).magnitude(), table->m_Reach + 1e-3f) << "lamp " << i << " is out of reach";
        EXPECT_GT(table->m_Lamps[i]->color().r, table->m_OffColor.r);
    }
    EXPECT_LT(lit.size(), table->m_Lamps.size()) << "lamps far away stay dark";
    EXPECT_EQ(GlowsOn(), static_cast<int>(std::min(lit.size(), table->m_Glows.size())))
        << "each lit lamp borrows a glow while the pool lasts";

    Step(60);
    EXPECT_TRUE(LitLamps().empty()) << "the pulse has run out";
    EXPECT_EQ(GlowsOn(), 0) << "every glow is back in the pool";
    EXPECT_FALSE(flash->flashing());
    EXPECT_NEAR(flash->m_Cap->color().g, rest.g, 1e-4f);
}

TEST_F(PinballLights, MoreLampsThanGlowsShareThePoolAndAStillRoundHoldsTheirLight) {
    Start();
    table->m_Reach = 100.0f; // every lamp
    ASSERT_GT(table->m_Lamps.size(), table->m_Glows.size());
    EXPECT_EQ(table->FlashNear({0, 0}), static_cast<int>(table->m_Lamps.size()));
    EXPECT_EQ(GlowsOn(), static_cast<int>(table->m_Glows.size()));
    Step(5);
    const float level = table->LampLevel(0);
    logic()->SetIsMoving(false);
    Step(10);
    EXPECT_FLOAT_EQ(table->LampLevel(0), level) << "lamps hold their light while the round stands still";
    logic()->SetIsMoving(true);
    Step(10);
    // Lit and dark lamps alike start their pulse again, and all of them still run out.
    EXPECT_EQ(table->FlashNear({0, 0}), static_cast<int>(table->m_Lamps.size()));
    Step(60);
    EXPECT_TRUE(LitLamps().empty());
    EXPECT_EQ(GlowsOn(), 0);
}

} // namespace
