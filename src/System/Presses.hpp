#pragma once

#include <map>

// The bookkeeping of pressed-once queries, shared by the keyboard, the mouse and the gamepad: each control
// held down is entered with a use count.
namespace kb::presses
{
// Use counts: a press nobody has asked for yet, and one that was released before anybody did.
inline constexpr int Unread = 0;
inline constexpr int ReleasedUnread = -1;

// A press enters the code once; auto-repeat presses find it there and leave its use count alone.
inline void enter(std::map<int, int>& held, int code)
{
    const auto [entry, added] = held.emplace(code, Unread);
    if (!added && entry->second == ReleasedUnread)
        entry->second = Unread;
}

// A quick tap can be pressed and released within one frame, before the game asks: the press is kept
// for the steps that follow, so that no click or key tap is lost on a slow frame.
inline void release(std::map<int, int>& held, int code)
{
    const auto found = held.find(code);
    if (found == held.end())
        return;
    if (found->second == Unread)
        found->second = ReleasedUnread;
    else
        held.erase(found);
}

inline bool consumePress(std::map<int, int>& held, int code)
{
    const auto found = held.find(code);
    if (found == held.end() || found->second > 0)
        return false;
    if (found->second == ReleasedUnread)
        held.erase(found);
    else
        ++found->second;
    return true;
}

// A tap is dropped; a key still down stays entered (its auto-repeat must not count as a new press) but
// its press is spent.
inline void forgetUnread(std::map<int, int>& held)
{
    for (auto entry = held.begin(); entry != held.end();)
    {
        if (entry->second == ReleasedUnread)
        {
            entry = held.erase(entry);
            continue;
        }
        if (entry->second == Unread)
            entry->second = 1; // as if reported once
        ++entry;
    }
}
} // namespace kb::presses
