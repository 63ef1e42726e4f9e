/*
 * Sets up an unpaused World for each test and takes the services down in the fixture's destructor
 * body. That body runs before the members are destroyed, so journal and reports still exist during
 * the shutdown.
 */
#include "support/WorldFixture.hpp"

#include <kobal/Services.hpp>
#include <kobal/System/SceneManager.hpp>

namespace test
{
WorldFixture::WorldFixture()
{
    kb::SceneManager::paused = false;
    kb::World::init({0.f, 0.f});
}

WorldFixture::~WorldFixture()
{
    kb::shutdownServices();
}

JournalEntity::JournalEntity(std::string name, std::vector<std::string>& journal)
    : m_name(std::move(name)), m_journal(journal)
{
}

JournalEntity::~JournalEntity()
{
    record("deleted");
}
} // namespace test
