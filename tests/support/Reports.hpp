#pragma once

#include <string>
#include <vector>

namespace test
{
struct Report
{
    unsigned level;
    std::string text;
};

/// Captures every report flushed at Info, Warning or Error while it lives.
class Reports
{
public:
    Reports();
    ~Reports();

    Reports(const Reports&) = delete;
    Reports& operator=(const Reports&) = delete;

    const std::vector<Report>& all() const { return m_reports; }
    /// How many reports contain `fragment`.
    std::size_t count(const std::string& fragment) const;

private:
    std::vector<Report> m_reports;
};
} // namespace test
