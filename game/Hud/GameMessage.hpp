#pragma once

#include <kobal/Game/Entity.hpp>
#include <kobal/System/PausableClock.hpp>

#include <deque>
#include <string>

namespace kb
{
class TextRenderer;
class Transform;
} // namespace kb

/// The announcement line near the top of the screen. Game objects push texts; it shows them one after
/// another, each for at least MinimumShowTime, popping in and fading out. Nothing shows while the player
/// is dead: waiting and pushed messages are dropped.
class GameMessage : public kb::Entity
{
public:
    static constexpr float MinimumShowSeconds = 1.25f;

    GameMessage();

    /// Queues `text` behind the messages already waiting.
    void push(const std::string& text);
    void update() override;
    /// Drops the waiting messages and takes the one on screen away at once: a new game starts with an
    /// empty line, ready to show its first message.
    void clear();

    /// A message is on screen.
    bool m_showing = false;
    /// The message on screen (or the last one shown).
    std::string m_message;
    /// 2 when a message comes up, easing to 1 while shown and to 0 while hidden.
    float m_pop = 0.f;
    /// Time since the current message came up.
    kb::PausableClock m_clock;
    /// Messages waiting, oldest first.
    std::deque<std::string> m_queue;

private:
    void dropWhileDead();
    void showNext();
    void animate();

    /// Owned by this entity; null when the prefab gave none (reported).
    kb::TextRenderer* m_text = nullptr;
    kb::Transform* m_transform = nullptr;
};
