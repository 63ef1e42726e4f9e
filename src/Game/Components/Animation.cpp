/*
 * Steps through named frame sequences of a sprite sheet by moving the renderer's texture
 * rectangle. attach() derives the column count from the Renderer's sheet width, parsePrefab()
 * fills the table of sequences and may start one, and update() advances the frame by the clock.
 * play() copies the chosen sequence into the playing state, and update() works on those copies,
 * not on the table. Bad data is reported to the log and skipped.
 */
#include <kobal/Game/Components/Animation.hpp>

#include <kobal/Game/Components/Renderer.hpp>
#include <kobal/Game/Entity.hpp>
#include <kobal/Game/PrefabBlock.hpp>
#include <kobal/System/Log.hpp>

namespace kb
{
namespace
{
/// The game's sheets hold up to 128 frames. Beyond this bound no sheet a texture can hold is cut into
/// usable frames, and frame arithmetic (the next frame, row times frame height) nears the int limit.
constexpr int MaxFrame = 9999;

void report(const std::string& text)
{
    Log::stream << text;
    Log::flush(Log::Error);
}
} // namespace

Animation::Animation(int frameWidth, int frameHeight) : m_frameWidth(frameWidth), m_frameHeight(frameHeight)
{
    m_updateOrder = 15;
}

void Animation::attach()
{
    if (!getEntity()->hasComponent<Renderer>())
    {
        report("Animation component depends on renderer component.");
        return;
    }
    m_renderer = getEntity()->getComponent<Renderer>();
    const int sheetWidth = static_cast<int>(m_renderer->m_textureSize.x);
    // A sheet that is not a whole number of frames wide uses the whole columns that fit.
    if (m_frameWidth <= 0 || m_frameHeight <= 0 || sheetWidth < m_frameWidth)
    {
        report("Animation frames of " + std::to_string(m_frameWidth) + " x " + std::to_string(m_frameHeight) +
               " do not fit a sheet " + std::to_string(sheetWidth) + " pixels wide.");
        return;
    }
    // Integer division drops a partial last column: a 250 pixel sheet with 64 pixel frames has 3
    // columns.
    m_columns = sheetWidth / m_frameWidth;
    m_renderer->m_textureRect =
        sf::FloatRect(0.f, 0.f, static_cast<float>(m_frameWidth), static_cast<float>(m_frameHeight));
}

void Animation::parsePrefab(const PrefabBlock& block)
{
    readSequences(block);
    std::string autoplay;
    // The sequences must be read first, as play() looks the name up among them. With an empty
    // table the name is reported here, because play() asserts that there is at least one sequence.
    if (block.readString("autoplay", autoplay) && !m_animations.empty() && !autoplay.empty())
        play(autoplay);
    else if (!autoplay.empty())
        report("Playing undefined animation: " + autoplay);
}

void Animation::readSequences(const PrefabBlock& block)
{
    if (!block.has("sequences"))
        return;
    const Json::Value& sequences = block.value()["sequences"];
    // A null or empty entry counts as having no sequences and is not an error.
    if (sequences.isNull() || (sequences.isObject() && sequences.empty()))
        return;
    if (!sequences.isObject())
    {
        block.report("sequences", "an object of named sequences");
        return;
    }
    for (const std::string& name : sequences.getMemberNames())
    {
        const Json::Value& definition = sequences[name];
        // isObject() comes first because JsonCpp allows lookup by key only on objects and null.
        // One bad definition is skipped and the others still load.
        const bool complete = definition.isObject() && definition["start"].isInt() &&
                              definition["end"].isInt() && definition["fps"].isInt();
        if (!complete)
        {
            report("Animation sequence definition must have start and end frame and fps value.");
            continue;
        }
        const int fps = definition["fps"].asInt();
        const int start = definition["start"].asInt();
        const int end = definition["end"].asInt();
        if (fps <= 0 || start < 0 || end < start || end > MaxFrame)
        {
            block.report("sequences/" + name, "frames 0 <= start <= end <= 9999 and fps above 0");
            continue;
        }
        Sequence sequence;
        sequence.start = start;
        sequence.end = end;
        // Whole milliseconds, rounded down: 60 fps gives 16 ms. Above 1000 fps this is 0, so a
        // frame advances on every update.
        sequence.frameTime = 1000 / fps;
        sequence.looping = definition["looping"].isBool() && definition["looping"].asBool();
        sequence.next = definition["next"].isString() ? definition["next"].asString() : std::string();
        m_animations.emplace(name, sequence); // the first definition of a name stays
    }
}

void Animation::play(const std::string& name)
{
    KB_ASSERT(!name.empty(), "!sequence.empty()");
    KB_ASSERT(!m_animations.empty(), "!m_animations.empty()");
    const auto found = m_animations.find(name);
    if (found == m_animations.end())
    {
        report("Playing undefined animation: " + name);
        return;
    }
    const Sequence& sequence = found->second;
    // Starts from the first frame even when this sequence is already playing. The texture
    // rectangle follows at the next update().
    m_state = Playing;
    m_start = sequence.start;
    m_end = sequence.end;
    m_frameTime = sequence.frameTime;
    m_looping = sequence.looping;
    m_next = sequence.next;
    m_frame = sequence.start;
    m_clock.restart();
    m_current = name;
}

void Animation::update()
{
    if (isInert())
        return;
    if (m_state == Playing && m_clock.getElapsedTime().asMilliseconds() >= m_frameTime)
    {
        ++m_frame;
        if (m_frame > m_end)
        {
            // A copy, because play() takes its name by reference and overwrites m_next before
            // storing the name in m_current.
            const std::string next = m_next;
            if (m_looping)
                m_frame = m_start;
            else if (!next.empty())
                play(next); // an undefined "next" is reported once, then the sequence stops
            // After a successful play(next), m_current equals next and playback goes on. With no
            // next, or an undefined one, they differ, and the sequence holds its last frame.
            if (!m_looping && m_current != next)
            {
                m_frame = m_end;
                m_state = Stopped;
            }
        }
        // Time beyond one frame is dropped: at most one frame advances per update.
        m_clock.restart();
    }
    // Frames are numbered row by row from the top left: with 4 columns, frame 6 is column 2, row
    // 1.
    const int column = m_frame % m_columns;
    const int row = m_frame / m_columns;
    m_renderer->m_textureRect =
        sf::FloatRect(static_cast<float>(column * m_frameWidth), static_cast<float>(row * m_frameHeight),
                      static_cast<float>(m_frameWidth), static_cast<float>(m_frameHeight));
}
} // namespace kb
