#include "engine/scene/LifeHandle.h"
#include "engine/scene/Ref.h"
#include "support/EngineFixture.h"

using namespace Engine;

// The holders of one token are counted by hand: every way a handle is made, copied, moved or
// overwritten must leave the count equal to the handles that hold it, or the token leaks or goes early.
TEST(LifeHandle, CountsItsHoldersThroughCopiesMovesAndOverwrites) {
    LifeHandle a = LifeHandle::New();
    EXPECT_EQ(a.holders(), 1u);
    LifeHandle b = a;
    EXPECT_EQ(a.holders(), 2u);
    LifeHandle c = std::move(b);
    EXPECT_EQ(a.holders(), 2u);
    EXPECT_FALSE(b) << "a moved-from handle holds nothing";
    c = a; // the token it holds already
    EXPECT_EQ(a.holders(), 2u);
    LifeHandle& same = c;
    c = same; // itself
    c = std::move(same);
    EXPECT_EQ(a.holders(), 2u);
    EXPECT_TRUE(c.alive());

    LifeHandle other = LifeHandle::New();
    c = other;
    EXPECT_EQ(a.holders(), 1u);
    EXPECT_EQ(other.holders(), 2u);
    c = std::move(a);
    EXPECT_EQ(c.holders(), 1u) << "the first token, now held by c alone";
    EXPECT_EQ(other.holders(), 1u);
    c = nullptr;
    EXPECT_EQ(c.holders(), 0u);
    EXPECT_FALSE(c.alive());
}

TEST(LifeHandle, ExpiringReachesEveryHolder) {
    LifeHandle a = LifeHandle::New();
    LifeHandle b = a;
    a.Expire();
    EXPECT_FALSE(b.alive());
    EXPECT_TRUE(b) << "it still holds the token that says so";
}

class RefLife : public Testing::EngineTest {};

TEST_F(RefLife, RefsShareTheirObjectsTokenAndOutliveIt) {
    GameObject* g = GameObject::Create("g");
    EXPECT_EQ(g->lifeToken().holders(), 1u);
    Ref<GameObject> a(g);
    Ref<GameObject> b = a;
    EXPECT_EQ(g->lifeToken().holders(), 3u);
    a = g; // set again to the same object
    EXPECT_EQ(g->lifeToken().holders(), 3u);
    b.Reset();
    EXPECT_EQ(g->lifeToken().holders(), 2u);
    b = a;
    Object::Destroy(g);
    Step();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    Ref<GameObject> c = a;
    EXPECT_EQ(c.get(), nullptr) << "a copy made after the object went reads null too";
}
