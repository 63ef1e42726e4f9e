/*
 * Checks when entities join, step, draw and leave the World, mostly by comparing the lines they
 * write to the fixture's shared journal. A spawned entity is queued first and becomes live inside
 * a later World::update(), so a test that needs a live one runs an update and then clears the
 * journal. destroy() only marks an entity; the deletion comes with a later update or with
 * deleteDestroyed(). The World and the pause flag are static, so what a test changes outlives its
 * own locals unless it is put back.
 */
#include "support/RecordingScene.hpp"
#include "support/WorldFixture.hpp"

#include <kobal/Game/DrawBatch.hpp>
#include <kobal/Game/World.hpp>
#include <kobal/System/SceneManager.hpp>
#include <kobal/System/Window.hpp>

#include <gtest/gtest.h>

#include <functional>

using kb::Entity;
using kb::World;
using test::countOf;
using test::JournalEntity;

namespace
{
class WorldTest : public test::WorldFixture
{
protected:
    JournalEntity* spawn(const std::string& name) { return World::spawn<JournalEntity>(name, journal); }
};

// Runs a chosen action in its update.
class ActingEntity : public JournalEntity
{
public:
    ActingEntity(std::string name, std::vector<std::string>& journal, std::function<void()> action)
        : JournalEntity(std::move(name), journal), m_action(std::move(action))
    {
    }
    void update() override
    {
        // Journals before acting, so that the parent's line stands ahead of whatever the action
        // causes. The check that follows matters because calling an empty std::function throws.
        JournalEntity::update();
        if (m_action)
            m_action();
    }

private:
    std::function<void()> m_action;
};

// Checks another entity from its destructor, as game objects do.
class WatchingEntity : public Entity
{
public:
    WatchingEntity(Entity*& watched, std::vector<std::string>& journal)
        : m_watched(watched), m_journal(journal)
    {
    }
    ~WatchingEntity() override
    {
        // exists() is asked first, so getTag() is never called through a pointer to an entity
        // already deleted.
        m_journal.push_back(World::exists(m_watched) ? "alive: " + m_watched->getTag() : "gone");
    }

private:
    // A reference to the caller's variable, not a copy of the pointer: two entities can watch each
    // other although the second is assigned only after the first is built. The variable must
    // outlive this entity.
    Entity*& m_watched;
    std::vector<std::string>& m_journal;
};
} // namespace

TEST_F(WorldTest, SpawnedEntityIsLoadedAtOnceAndJoinsAtTheNextUpdate)
{
    JournalEntity* entity = spawn("a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.onLoad"}));
    EXPECT_EQ(World::getEntityCount(), 0u);
    EXPECT_TRUE(World::exists(entity));

    journal.clear();
    World::update();
    // Three updates and two postUpdates: update and postUpdate for the initial step, one lone
    // update, then update and postUpdate in the walk.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a.update", "a.postUpdate", "a.update", "a.update", "a.postUpdate"}))
        << "initial step, one extra update(), then its step in the walk";
    EXPECT_EQ(World::getEntityCount(), 1u);
}

TEST_F(WorldTest, EntitySpawnedDuringTheWalkWaitsForTheNextUpdateButIsFoundAtOnce)
{
    // The parent's action already runs three times while it joins. Staying unarmed until then
    // makes the child appear in the middle of a later walk, not while the queue is being emptied.
    bool armed = false;
    bool found = false;
    World::spawn<ActingEntity>("parent", journal,
                               [&]
                               {
                                   if (!armed)
                                       return;
                                   // Disarmed before spawning, so that the third World::update()
                                   // adds no second child and the final count stays at 2.
                                   armed = false;
                                   Entity* child = World::spawn<JournalEntity>("child", journal);
                                   child->m_tag = "child";
                                   found = World::findByTag("child") == child;
                               });
    World::update();
    armed = true;
    World::update();
    EXPECT_TRUE(found);
    EXPECT_EQ(countOf(journal, "child.update"), 0u);
    EXPECT_EQ(World::getEntityCount(), 1u);
    World::update();
    EXPECT_EQ(World::getEntityCount(), 2u);
    // The child gets the full joining sequence one update late: initial step, extra update, walk.
    EXPECT_EQ(countOf(journal, "child.update"), 3u);
}

TEST_F(WorldTest, EntitySpawnedByANewcomerJoinsWithItButWithoutTheInitialStep)
{
    bool spawned = false;
    World::spawn<ActingEntity>("parent", journal,
                               [&]
                               {
                                   // The first of the parent's three joining updates spawns the
                                   // child, and the flag stops the other two. The child therefore
                                   // enters the queue while it is being emptied, and still becomes
                                   // live in the same World::update().
                                   if (!spawned)
                                       World::spawn<JournalEntity>("child", journal);
                                   spawned = true;
                               });
    World::update();
    EXPECT_EQ(World::getEntityCount(), 2u);
    EXPECT_EQ(countOf(journal, "child.update"), 1u) << "only its step in the walk";
}

TEST_F(WorldTest, DestroyedEntityIsDeletedMidWalkWhileTheOthersStillUpdate)
{
    JournalEntity* first = spawn("a");
    spawn("b");
    spawn("c");
    World::update();
    journal.clear();

    first->destroy();
    World::update();
    // "a.deleted" stands where a's step would have been, before b's: the marked entity gets no
    // update, and removing it makes the walk skip neither b nor c.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.deleted", "b.update", "b.postUpdate", "c.update",
                                                 "c.postUpdate"}));
    EXPECT_EQ(World::getEntityCount(), 2u);
}

TEST_F(WorldTest, PausedWorldChangesNothing)
{
    JournalEntity* live = spawn("live");
    World::update();
    spawn("queued");
    // One entity is waiting to be deleted and one to join, so a paused update that did either
    // would change the count or the journal.
    live->destroy();
    journal.clear();

    kb::SceneManager::paused = true;
    World::update();
    // The flag is static; left set, it would freeze the World for the tests that follow.
    kb::SceneManager::paused = false;
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(World::getEntityCount(), 1u);
    EXPECT_TRUE(World::exists(live));
}

TEST_F(WorldTest, EntityDestroyedWhileQueuedIsAddedAndDeletedInOneUpdate)
{
    spawn("a")->destroy();
    journal.clear();
    World::update();
    // An entity marked before it joins loses its initial step and its walk step, leaving one
    // update where an unmarked one gets three.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.update", "a.deleted"})) << "only the extra update() runs";
    EXPECT_EQ(World::getEntityCount(), 0u);
}

TEST_F(WorldTest, DrawPassesSplitAtTheInterfaceDepthInDepthOrder)
{
    kb::Window::create(4, sf::VideoMode(64, 64), "world", 0, 64);
    std::vector<std::string> drawn;
    // Spawned out of depth order, with 1999 and 2000 on either side of the split: draw() must give
    // 0 then 1999, drawInterface() 2000 then 2500.
    for (const auto& [name, depth] :
         std::vector<std::pair<std::string, int>>{{"ui", 2000}, {"front", 1999}, {"back", 0}, {"hud", 2500}})
    {
        Entity* entity = World::spawn<Entity>();
        entity->m_depth = depth;
        // The init-capture copies the name, because C++17 does not let a lambda capture a
        // structured binding directly.
        entity->m_drawCallbacks.push_back([&drawn, name = name](sf::RenderTarget&)
                                          { drawn.push_back(name); });
    }
    World::update();
    World::draw();
    EXPECT_EQ(drawn, (std::vector<std::string>{"back", "front"}));
    drawn.clear();
    World::drawInterface();
    EXPECT_EQ(drawn, (std::vector<std::string>{"ui", "hud"}));
    kb::Window::destroy();
}

TEST_F(WorldTest, EntitiesUpdateInDepthOrderFromTheUpdateAfterJoiningWithoutAnyDraw)
{
    // The order is the update's business alone: a game drawn more or less often steps the same.
    spawn("deep")->m_depth = 10;
    spawn("shallow")->m_depth = 0;
    World::update();
    // The joining update is dropped from the journal, as depth order is promised only from the
    // next one. The deeper entity was spawned first, so plain spawn order would fail here.
    journal.clear();
    World::update();
    EXPECT_EQ(journal, (std::vector<std::string>{"shallow.update", "shallow.postUpdate", "deep.update",
                                                 "deep.postUpdate"}));
}

TEST_F(WorldTest, FindByTagSearchesLiveEntitiesBeforeQueuedOnes)
{
    Entity* live = World::spawn<Entity>();
    live->m_tag = "ship";
    World::update();
    Entity* queued = World::spawn<Entity>();
    queued->m_tag = "ship";
    // Both entities carry the same tag, so only the search order decides. The next check shows
    // that case matters and that no match gives null.
    EXPECT_EQ(World::findByTag("ship"), live);
    EXPECT_EQ(World::findByTag("Ship"), nullptr);
}

TEST_F(WorldTest, ChildrenAreFoundAmongLiveAndQueuedEntities)
{
    Entity* parent = World::spawn<Entity>();
    EXPECT_TRUE(World::getChildren(parent).empty());
    // With no children yet this must simply do nothing, even though the parent itself is still
    // queued.
    World::destroyChildren(parent);
    Entity* live = World::spawn<Entity>();
    live->m_parent = parent;
    World::update();
    Entity* queued = World::spawn<Entity>();
    queued->m_parent = parent;
    // The live child comes before the queued one. Setting m_parent is enough for getChildren() to
    // find them; m_hasChildren is not touched here.
    EXPECT_EQ(World::getChildren(parent), (std::vector<Entity*>{live, queued}));
}

TEST_F(WorldTest, ClearingDeletesQueuedEntitiesWithoutUpdatingThem)
{
    spawn("live");
    World::update();
    spawn("queued");
    journal.clear();
    World::clearEntities();
    EXPECT_EQ(countOf(journal, "queued.update"), 0u);
    EXPECT_EQ(countOf(journal, "queued.deleted"), 1u);
    EXPECT_EQ(countOf(journal, "live.deleted"), 1u);
    EXPECT_EQ(World::getEntityCount(), 0u);
}

TEST_F(WorldTest, DestructorsAtShutdownNeverSeeADeletedEntity)
{
    // Each entity watches the other: whichever goes first, the second must see it gone.
    Entity* first = nullptr;
    // Still null while the first entity is built; the watcher sees the later assignment through
    // its reference.
    Entity* second = nullptr;
    first = World::spawn<WatchingEntity>(second, journal);
    first->m_tag = "first";
    World::update();
    second = World::spawn<WatchingEntity>(first, journal);
    second->m_tag = "second";

    // Must run before the test returns, since both destructors read the locals first and second.
    // One entity is live and the other queued, so both kinds of deletion are covered.
    World::shutdown();
    ASSERT_EQ(journal.size(), 2u);
    // The order of deletion is left open: the first destructor must find the other alive, with its
    // tag readable, and the second must find it gone.
    EXPECT_TRUE((journal[0].rfind("alive: ", 0) == 0 && journal[1] == "gone"))
        << journal[0] << " / " << journal[1];
    EXPECT_FALSE(World::exists(first) || World::exists(second));
}

TEST_F(WorldTest, AGroupTakenAwayBetweenUpdatesGoesAtOnceQueuedOnesWithoutAnUpdate)
{
    spawn("keep");
    JournalEntity* doomedLive = spawn("doomed live");
    World::update();
    spawn("queued keep");
    JournalEntity* doomedQueued = spawn("doomed queued");
    Entity* child = World::spawn<Entity>();
    child->m_parent = doomedQueued;
    // Set by hand along with m_parent, so that the parent is known to have a child when
    // destroyWhere() marks it.
    doomedQueued->m_hasChildren = true;
    journal.clear();

    World::destroyWhere(
        [](const Entity& entity)
        { return static_cast<const JournalEntity*>(&entity)->m_name.rfind("doomed", 0) == 0; });
    EXPECT_TRUE(child->isDestroyed()) << "children go with their parent";
    World::deleteDestroyed();
    // No update line appears, not even for the queued entity. The child is missing from the list
    // because a plain Entity writes nothing to the journal.
    EXPECT_EQ(journal, (std::vector<std::string>{"doomed live.deleted", "doomed queued.deleted"}));
    EXPECT_FALSE(World::exists(doomedLive) || World::exists(doomedQueued) || World::exists(child));
    // Only "keep" is counted; "queued keep" survived but has not joined yet.
    EXPECT_EQ(World::getEntityCount(), 1u);

    journal.clear();
    World::update();
    EXPECT_EQ(countOf(journal, "queued keep.update"), 3u) << "the others join and step as usual";
    EXPECT_EQ(World::getEntityCount(), 2u);
}
