#pragma once

#include <json/value.h>

#include <string>

// Shared by the settings tests and the settings fuzzer: header only, so that both can include it.
namespace test
{
inline bool sameJson(const Json::Value& a, const Json::Value& b);

namespace detail
{
inline bool sameMembers(const Json::Value& a, const Json::Value& b)
{
    if (a.getMemberNames() != b.getMemberNames())
        return false;
    for (const std::string& name : a.getMemberNames())
    {
        if (!sameJson(a[name], b[name]))
            return false;
    }
    return true;
}

inline bool sameElements(const Json::Value& a, const Json::Value& b)
{
    if (a.size() != b.size())
        return false;
    for (Json::ArrayIndex i = 0; i < a.size(); ++i)
    {
        if (!sameJson(a[i], b[i]))
            return false;
    }
    return true;
}
} // namespace detail

/// The same values byte for byte, comments aside. An integer the defaults filled in as unsigned is read
/// back as int: integers compare by value, whatever their type.
inline bool sameJson(const Json::Value& a, const Json::Value& b)
{
    const auto integer = [](const Json::Value& v)
    { return v.type() == Json::intValue || v.type() == Json::uintValue; };
    if (integer(a) && integer(b))
        return a.isInt64() == b.isInt64() &&
               (a.isInt64() ? a.asInt64() == b.asInt64() : a.asUInt64() == b.asUInt64());
    if (a.type() != b.type())
        return false;
    switch (a.type())
    {
    case Json::objectValue:
        return detail::sameMembers(a, b);
    case Json::arrayValue:
        return detail::sameElements(a, b);
    case Json::stringValue:
        return a.asString() == b.asString();
    default:
        return a == b;
    }
}
} // namespace test
