/*
 * Collects log reports by setting a sink in kb::Log for the object's lifetime. The sink captures
 * this, so the destructor must clear it before m_reports goes away.
 */
#include "support/Reports.hpp"

#include <kobal/System/Log.hpp>

#include <algorithm>

namespace test
{
Reports::Reports()
{
    kb::Log::setSink([this](unsigned level, const std::string& text) { m_reports.push_back({level, text}); });
}

Reports::~Reports()
{
    kb::Log::setSink(nullptr);
}

std::size_t Reports::count(const std::string& fragment) const
{
    return static_cast<std::size_t>(
        std::count_if(m_reports.begin(), m_reports.end(),
                      [&](const Report& report) { return report.text.find(fragment) != std::string::npos; }));
}
} // namespace test
