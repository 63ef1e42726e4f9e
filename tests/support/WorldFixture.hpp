#pragma once

#include "support/ManualTime.hpp"
#include "support/Reports.hpp"

#include <kobal/Game/Component.hpp>
#include <kobal/Game/Entity.hpp>
#include <kobal/Game/World.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test
{
/// Every test of entities starts with an empty World on the manual clock, capturing reports, and leaves
/// the World empty.
class WorldFixture : public ::testing::Test
{
protected:
    WorldFixture();
    ~WorldFixture() override;

    ManualTime time;
    Reports reports;
    /// Entities write into it until the World is shut down, so it outlives them.
    std::vector<std::string> journal;
};

/// An entity that writes its calls into a journal as "name.call".
class JournalEntity : public kb::Entity
{
public:
    JournalEntity(std::string name, std::vector<std::string>& journal);
    ~JournalEntity() override;

    void onLoad() override { record("onLoad"); }
    void update() override { record("update"); }
    void postUpdate() override { record("postUpdate"); }

    void record(const std::string& call) { m_journal.push_back(m_name + "." + call); }

    std::string m_name;
    std::vector<std::string>& m_journal;
};

/// A component with a chosen update order that records its updates into its entity's journal.
template <int Order, bool AfterEntity = false>
class JournalComponent : public kb::Component
{
public:
    JournalComponent()
    {
        m_updateOrder = Order;
        m_updatesAfterEntity = AfterEntity;
    }
    void attach() override {}
    void update() override
    {
        static_cast<JournalEntity*>(getEntity())->record("component" + std::to_string(Order));
    }
    void parsePrefab(const kb::PrefabBlock&) override {}
};
} // namespace test
