/*
 * Checks that an EntityRef reads its entity while that entity exists and null once it has been
 * deleted. The hard case is a new entity built at the address of a deleted one, which a small
 * memory pool brings about on purpose. Deletion takes two steps throughout: destroy() marks an
 * entity and the next World::update() deletes it, while shutdown() and clearEntities() delete
 * without a mark.
 */
#include "support/WorldFixture.hpp"

#include <kobal/Game/EntityRef.hpp>
#include <kobal/Game/World.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <utility>

using kb::Entity;
using kb::EntityRef;
using kb::World;

namespace
{
/// An entity whose memory comes from a one-slot pool, so that the next one is certain to be built at the
/// address of the last one deleted — in every build, even under AddressSanitizer, which otherwise holds
/// freed memory back for a while.
class RecycledEntity : public Entity
{
public:
    // Takes the kept block if there is one and empties the slot, otherwise asks malloc. The size
    // of the kept block is not compared with `size`, so the pool relies on its objects all being
    // equally large.
    static void* operator new(std::size_t size)
    {
        if (void* slot = std::exchange(s_freeSlot, nullptr))
            return slot;
        if (void* memory = std::malloc(size))
            return memory;
        throw std::bad_alloc();
    }
    // Keeps the block freed last and releases the one kept before it, so the pool holds one block
    // at most.
    static void operator delete(void* memory)
    {
        if (s_freeSlot)
            std::free(s_freeSlot);
        s_freeSlot = memory;
    }
    static void releasePool() { std::free(std::exchange(s_freeSlot, nullptr)); }

private:
    static void* s_freeSlot;
};

void* RecycledEntity::s_freeSlot = nullptr;

class EntityRefTest : public test::WorldFixture
{
protected:
    ~EntityRefTest() override
    {
        // The shutdown has to come first: deleting the remaining entities puts a block back into
        // the slot, and releasing the pool earlier would leave that block behind.
        World::shutdown();
        RecycledEntity::releasePool();
    }

    /// Destroys `entity` and lets the World delete it.
    static void kill(Entity* entity)
    {
        entity->destroy();
        World::update();
    }
};

TEST_F(EntityRefTest, AReferenceReadsNullOnceItsEntityIsDeletedEvenWhenANewOneTakesItsAddress)
{
    RecycledEntity* first = World::spawn<RecycledEntity>();
    const EntityRef<RecycledEntity> reference(first);
    World::update();
    ASSERT_EQ(reference.get(), first);

    kill(first);
    RecycledEntity* second = World::spawn<RecycledEntity>();

    ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(first)) << "the pool must hand the address on";
    EXPECT_EQ(reference.get(), nullptr);
    EXPECT_FALSE(reference);
    EXPECT_EQ(EntityRef<RecycledEntity>(second).get(), second);
    // World::exists() is given only the address and so answers for the newer entity. The reference
    // must tell the two apart by something other than the pointer.
    EXPECT_TRUE(World::exists(second)) << "the address alone still names the newer entity";
}

TEST_F(EntityRefTest, AReferenceReadsTheEntityFromSpawnUntilDeletionAndNotAfterShutdown)
{
    Entity* entity = World::spawn<Entity>();
    const EntityRef<Entity> reference(entity);
    EXPECT_EQ(reference.get(), entity) << "a queued entity already exists";

    World::update();
    entity->destroy();
    EXPECT_EQ(reference.get(), entity) << "a destroyed entity lives until the World's next walk";

    World::update();
    EXPECT_EQ(reference.get(), nullptr);

    const EntityRef<Entity> survivor(World::spawn<Entity>());
    World::shutdown();
    EXPECT_EQ(survivor.get(), nullptr);
}

TEST_F(EntityRefTest, EmptyAndUnspawnedReferencesReadNull)
{
    Entity notSpawned;
    EXPECT_EQ(EntityRef<Entity>().get(), nullptr);
    EXPECT_EQ(EntityRef<Entity>(nullptr).get(), nullptr);
    // The address is valid, but the entity never went through World::spawn(). Its serial is still
    // 0 and a reference to it reads null.
    EXPECT_EQ(EntityRef<Entity>(&notSpawned).get(), nullptr);
    EXPECT_EQ(notSpawned.serial(), 0u);
}

TEST_F(EntityRefTest, ADestructorSeesTheEntitiesDeletedBeforeItAsGone)
{
    // Teardown deletes from the back: the watcher (spawned second) goes first and sees the other alive.
    struct Watcher : Entity
    {
        EntityRef<Entity> watched;
        bool* sawAlive = nullptr;
        // Writes through the pointer without a check, so `sawAlive` must be set before the watcher
        // can be deleted, and the bool must outlive it.
        ~Watcher() override { *sawAlive = watched.get() != nullptr; }
    };
    bool sawAlive = false;
    Entity* watched = World::spawn<Entity>();
    Watcher* watcher = World::spawn<Watcher>();
    watcher->watched = watched;
    watcher->sawAlive = &sawAlive;
    World::clearEntities();
    EXPECT_TRUE(sawAlive);

    // Now the watched entity is deleted by an update before the watcher goes. The flag is still
    // true from the first half, so reading false shows that this destructor ran and found its
    // reference null.
    Watcher* late = World::spawn<Watcher>();
    late->watched = World::spawn<Entity>();
    late->sawAlive = &sawAlive;
    World::update();
    late->watched->destroy();
    World::update();
    World::clearEntities();
    EXPECT_FALSE(sawAlive);
}
} // namespace
