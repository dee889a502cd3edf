/*
 * Checks that float properties looked up by name are tied to the real fields of visual components.
 * A template helper writes each colour channel through the property and reads the field, then
 * writes the field and reads the property, so both directions are covered. The light's intensity
 * is checked in the writing direction only.
 */
#include "engine/render/Label.h"
#include "engine/render/Light2D.h"
#include "engine/render/SoftBodySprite.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {
class AnimatableProperties : public Testing::EngineTest {
protected:
    template <typename T> void ExpectColorChannels(T* c) {
        const char* names[] = {"color.r", "color.g", "color.b", "color.a"};
        float* channels[] = {&c->m_Color.r, &c->m_Color.g, &c->m_Color.b, &c->m_Color.a};
        for (int i = 0; i < 4; ++i) {
            const Component::FloatProperty* p = c->FindFloatProperty(names[i]);
            ASSERT_NE(p, nullptr) << names[i];
            // The values run from 0.1 to 0.4, so a name tied to the wrong channel shows up as a
            // wrong number.
            p->set(0.1f * static_cast<float>(i + 1));
            EXPECT_FLOAT_EQ(*channels[i], 0.1f * static_cast<float>(i + 1)) << names[i];
            *channels[i] = 0.75f;
            EXPECT_FLOAT_EQ(p->get(), 0.75f) << names[i];
        }
    }
};
} // namespace

TEST_F(AnimatableProperties, VisualComponentsExposeTheirColourChannels) {
    GameObject* g = GameObject::Create("Visuals");
    ExpectColorChannels(g->AddComponent<SpriteRenderer>());
    ExpectColorChannels(g->AddComponent<Label>());
    ExpectColorChannels(g->AddComponent<Light2D>());
    ExpectColorChannels(g->AddComponent<SoftBodySprite>());
}

TEST_F(AnimatableProperties, LightsAlsoExposeTheirIntensity) {
    auto* light = GameObject::Create("Lamp")->AddComponent<Light2D>();
    const Component::FloatProperty* p = light->FindFloatProperty("intensity");
    ASSERT_NE(p, nullptr);
    p->set(2.5f);
    EXPECT_FLOAT_EQ(light->intensity(), 2.5f);
}
