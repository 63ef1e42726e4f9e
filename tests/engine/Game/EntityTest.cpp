/*
 * Checks the entity itself: its defaults, the order in which a step runs its components and
 * callbacks, how destroy() and setActive() spread to children, and how time is counted. Entities
 * on the stack are stepped directly, while those spawned in the World need an update before a
 * destroyed one is gone. The fixture supplies the journal that the test components write to and a
 * clock that moves only when a test advances it.
 */
#include "support/WorldFixture.hpp"

#include <kobal/Game/World.hpp>

#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

using kb::Entity;
using kb::World;
using test::JournalComponent;
using test::JournalEntity;

namespace
{
class EntityTest : public test::WorldFixture
{
protected:
};
} // namespace

TEST_F(EntityTest, FreshEntityHasItsDefaults)
{
    Entity entity;
    EXPECT_EQ(entity.m_collisionCategory, 1u);
    EXPECT_EQ(entity.m_collisionMask, 0xFFFFFFFFu);
    EXPECT_EQ(entity.m_depth, 1000);
    EXPECT_EQ(entity.getTag(), "");
    EXPECT_EQ(entity.getParent(), nullptr);
    EXPECT_TRUE(entity.isActive());
    EXPECT_FALSE(entity.isDestroyed());
    EXPECT_FALSE(entity.hasComponents());
    entity.step();
    EXPECT_FALSE(entity.hasComponents());
}

TEST_F(EntityTest, ComponentsUpdateInTheirOrderWhateverTheAttachOrder)
{
    // The template number sets the place in the step, not the order of attaching. Components 0, 5,
    // 15 and 40 run before the entity's own update, and 45, attached first, runs after postUpdate.
    JournalEntity entity("e", journal);
    entity.attachComponent(new JournalComponent<45, true>());
    entity.attachComponent(new JournalComponent<40>());
    entity.attachComponent(new JournalComponent<0>());
    entity.attachComponent(new JournalComponent<15>());
    entity.attachComponent(new JournalComponent<5>());
    entity.step();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"e.component0", "e.component5", "e.component15", "e.component40",
                                        "e.update", "e.postUpdate", "e.component45"}));
}

TEST_F(EntityTest, AnInactiveEntityDoesNotStep)
{
    JournalEntity entity("e", journal);
    entity.attachComponent(new JournalComponent<0>());
    entity.setActive(false);
    entity.step();
    EXPECT_TRUE(journal.empty());
}

TEST_F(EntityTest, DestroyMarksTheWholeSubtree)
{
    Entity* root = World::spawn<Entity>();
    Entity* child = World::spawn<Entity>();
    Entity* grandchild = World::spawn<Entity>();
    Entity* stranger = World::spawn<Entity>();
    // The tree is linked by hand, so both sides are set: the parent pointer in the child and the
    // `m_hasChildren` flag in the parent.
    child->m_parent = root;
    root->m_hasChildren = true;
    grandchild->m_parent = child;
    child->m_hasChildren = true;

    root->destroy();
    for (Entity* entity : {root, child, grandchild})
    {
        EXPECT_TRUE(entity->isDestroyed());
        EXPECT_FALSE(entity->isActive());
    }
    EXPECT_FALSE(stranger->isDestroyed());
    World::update();
    // Four entities were spawned and three of them marked, so one is left after the update.
    EXPECT_EQ(World::getEntityCount(), 1u);
    EXPECT_TRUE(World::exists(stranger));
    // `grandchild` points to a deleted entity by now. It may still be passed as an address to look
    // up, but not dereferenced.
    EXPECT_FALSE(World::exists(grandchild));
}

TEST_F(EntityTest, SetActiveReachesChildrenBothWays)
{
    Entity* root = World::spawn<Entity>();
    Entity* child = World::spawn<Entity>();
    Entity* grandchild = World::spawn<Entity>();
    child->m_parent = root;
    root->m_hasChildren = true;
    grandchild->m_parent = child;
    child->m_hasChildren = true;

    root->setActive(false);
    // Joined with `||`, this fails if even one of the two is still active.
    EXPECT_FALSE(child->isActive() || grandchild->isActive());
    root->setActive(true);
    EXPECT_TRUE(child->isActive() && grandchild->isActive());
}

TEST_F(EntityTest, FirstDeltaIsTheTimeSinceConstructionAndInactiveTimeCounts)
{
    Entity entity;
    test::ManualTime::advanceSeconds(0.25f);
    entity.step();
    EXPECT_NEAR(entity.m_deltaSeconds, 0.25f, 1e-6f);
    EXPECT_NEAR(entity.m_lifeSeconds, 0.25f, 1e-6f);

    entity.setActive(false);
    test::ManualTime::advanceSeconds(2.f);
    // This step does nothing because the entity is inactive, and it does not consume the 2 seconds
    // either. The next active step gets 2 + 0.5 = 2.5 seconds, and the life time becomes 0.25 +
    // 2.5 = 2.75.
    entity.step();
    entity.setActive(true);
    test::ManualTime::advanceSeconds(0.5f);
    entity.step();
    EXPECT_NEAR(entity.m_deltaSeconds, 2.5f, 1e-6f);
    EXPECT_NEAR(entity.m_lifeSeconds, 2.75f, 1e-6f);
}

TEST_F(EntityTest, DrawCallbacksRunInAttachOrderOnlyWhileActive)
{
    Entity entity;
    std::vector<int> drawn;
    entity.m_drawCallbacks.push_back([&](sf::RenderTarget&) { drawn.push_back(1); });
    entity.m_drawCallbacks.push_back([&](sf::RenderTarget&) { drawn.push_back(2); });
    sf::RenderTexture target;
    target.draw(entity);
    entity.setActive(false);
    // Drawing while inactive must call neither callback; otherwise the list would read 1, 2, 1, 2.
    target.draw(entity);
    EXPECT_EQ(drawn, (std::vector<int>{1, 2}));
}

TEST(ComponentTypesTest, EachClassHasItsOwnStableId)
{
    const int first = kb::ComponentTypes::idOf<JournalComponent<1>>();
    const int second = kb::ComponentTypes::idOf<JournalComponent<2>>();
    EXPECT_NE(first, second);
    EXPECT_GT(first, 0);
    EXPECT_EQ(kb::ComponentTypes::idOf<JournalComponent<1>>(), first);
}

using Unattached = JournalComponent<0>;
using NeverAttached = JournalComponent<3>;

TEST(EntityDeathTest, MisusedComponentsAreProgrammingErrors)
{
    // The block runs in a child process, so the failed assertion ends only that process. Its error
    // output must match the pattern, which ties the test to the wording of the assertion: a
    // component that already has an entity cannot be attached to another.
    EXPECT_DEATH(
        {
            Entity a;
            Entity b;
            auto* component = a.attachComponent(new Unattached());
            b.attachComponent(component);
        },
        "component->m_entity == NULL");
    // The pattern is a regular expression, so the parentheses of the asserted call are escaped.
    EXPECT_DEATH(Entity().getComponent<NeverAttached>(), "hasComponent<Class>\\(\\)");
}
