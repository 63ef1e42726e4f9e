#pragma once

#include <SFML/Graphics/BlendMode.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <SFML/Graphics/VertexArray.hpp>

#include <cstddef>
#include <vector>

namespace sf
{
class Drawable;
class RenderTarget;
class Shader;
class Texture;
} // namespace sf

namespace kb
{
/// The queue that drawing components fill during a draw pass. Quads of equal depth, texture, shader and
/// blend mode merge into one vertex array, so they cost one draw call; drawables and texts keep their
/// place in the queue.
class DrawBatch
{
public:
    enum Kind
    {
        Quads = 0,
        Drawable = 1,
        Text = 2
    };

    struct Record
    {
        int depth = 0;
        sf::VertexArray vertices{sf::Quads};
        const sf::Texture* texture = nullptr;
        const sf::Shader* shader = nullptr;
        sf::BlendMode blendMode;
        /// Not owned; must live until the pass is flushed.
        const sf::Drawable* drawable = nullptr;
        sf::Text text;
        Kind kind = Quads;
    };

    /// Appends four transformed vertices to the first quad record of the same key, or to a new one.
    static void addQuad(int depth, const sf::Vertex (&vertices)[4], const sf::Texture* texture,
                        const sf::Shader* shader, const sf::BlendMode& blendMode);
    /// `drawable` must stay alive until the queue is flushed.
    static void addDrawable(const sf::Drawable& drawable, int depth, const sf::Shader* shader,
                            const sf::BlendMode& blendMode);
    static void addText(const sf::Text& text, int depth, const sf::BlendMode& blendMode);

    static void reserve(std::size_t records);
    static void clear();
    /// Draws every record in queue order; the queue keeps its records.
    static void flush(sf::RenderTarget& target);

    static std::size_t size() { return m_used; }
    /// Calls to a render target's draw made by flush since the program started: what a frame really
    /// costs, whenever the queue is read or cleared.
    static std::size_t drawCalls() { return m_drawCalls; }
    static const Record& record(std::size_t index) { return m_records[index]; }

private:
    static Record& append(Kind kind, int depth, const sf::Shader* shader, const sf::BlendMode& blendMode);

    /// Records are reused from frame to frame: their vertex arrays keep their memory.
    static std::vector<Record> m_records;
    static std::size_t m_used;
    /// Only flush adds to it.
    static std::size_t m_drawCalls;
};
} // namespace kb
