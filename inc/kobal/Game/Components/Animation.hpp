#pragma once

#include <kobal/Game/Component.hpp>
#include <kobal/System/PausableClock.hpp>

#include <map>
#include <string>

namespace kb
{
class Renderer;

/// Plays named frame sequences from a sprite sheet by moving the Renderer's texture rectangle. Frames
/// are numbered row by row from 0. A sheet or sequence that cannot be played is reported and the component
/// stays inert.
class Animation : public Component
{
public:
    struct Sequence
    {
        int start = 0;
        int end = 0;
        /// Milliseconds per frame: 1000 / fps.
        int frameTime = 0;
        bool looping = false;
        std::string next;
    };

    enum State
    {
        Stopped = 0,
        Playing = 2
    };

    Animation(int frameWidth, int frameHeight);

    void attach() override;
    void update() override;
    void parsePrefab(const PrefabBlock& block) override;

    /// Starts (or restarts) a declared sequence; an unknown name is reported.
    void play(const std::string& name);

    int getFrame() const { return m_frame; }
    int getFrameTime() const { return m_frameTime; }
    State getState() const { return m_state; }
    const std::string& getCurrent() const { return m_current; }
    const std::map<std::string, Sequence>& getSequences() const { return m_animations; }

private:
    void readSequences(const PrefabBlock& block);
    bool isInert() const { return !m_renderer || m_columns <= 0; }

    /// Not owned: the entity's Renderer.
    Renderer* m_renderer = nullptr;
    State m_state = Stopped;
    int m_start = 0;
    int m_end = 0;
    int m_frameTime = 0;
    bool m_looping = false;
    std::string m_next;
    std::map<std::string, Sequence> m_animations;
    int m_frame = 0;
    int m_columns = 0;
    int m_frameWidth;
    int m_frameHeight;
    PausableClock m_clock;
    std::string m_current;
};
} // namespace kb
