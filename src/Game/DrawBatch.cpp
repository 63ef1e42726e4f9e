#include <kobal/Game/DrawBatch.hpp>

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Window/GlResource.hpp>

namespace kb
{
namespace
{
// SFML creates and deletes a small bookkeeping object whenever it binds a texture or shader outside an
// outer lock of the graphics context: one lock held over the whole flush turns those dozens of heap
// allocations per frame into one.
class ContextLockForTheFlush : private sf::GlResource
{
    TransientContextLock m_lock;
};
} // namespace

std::vector<DrawBatch::Record> DrawBatch::m_records;
std::size_t DrawBatch::m_used = 0;
std::size_t DrawBatch::m_drawCalls = 0;

DrawBatch::Record& DrawBatch::append(Kind kind, int depth, const sf::Shader* shader,
                                     const sf::BlendMode& blendMode)
{
    if (m_used == m_records.size())
        m_records.emplace_back();
    Record& record = m_records[m_used++];
    record.kind = kind;
    record.depth = depth;
    record.vertices.clear();
    record.texture = nullptr;
    record.shader = shader;
    record.blendMode = blendMode;
    record.drawable = nullptr;
    return record;
}

void DrawBatch::addQuad(int depth, const sf::Vertex (&vertices)[4], const sf::Texture* texture,
                        const sf::Shader* shader, const sf::BlendMode& blendMode)
{
    Record* target = nullptr;
    for (std::size_t i = 0; i < m_used && !target; ++i)
    {
        Record& record = m_records[i];
        if (record.kind == Quads && record.depth == depth && record.texture == texture &&
            record.shader == shader && record.blendMode == blendMode)
            target = &record;
    }
    if (!target)
    {
        target = &append(Quads, depth, shader, blendMode);
        target->texture = texture;
    }
    for (const sf::Vertex& vertex : vertices)
        target->vertices.append(vertex);
}

void DrawBatch::addDrawable(const sf::Drawable& drawable, int depth, const sf::Shader* shader,
                            const sf::BlendMode& blendMode)
{
    append(Drawable, depth, shader, blendMode).drawable = &drawable;
}

void DrawBatch::addText(const sf::Text& text, int depth, const sf::BlendMode& blendMode)
{
    append(Text, depth, nullptr, blendMode).text = text;
}

void DrawBatch::reserve(std::size_t records)
{
    m_records.reserve(records);
}

void DrawBatch::clear()
{
    m_used = 0;
}

void DrawBatch::flush(sf::RenderTarget& target)
{
    if (m_used == 0)
        return;
    target.setActive(true); // the lock must find the target's context current, or it takes the shared one
    const ContextLockForTheFlush lock;
    for (std::size_t i = 0; i < m_used; ++i)
    {
        const Record& record = m_records[i];
        sf::RenderStates states;
        states.texture = record.texture;
        states.shader = record.shader;
        states.blendMode = record.blendMode;
        switch (record.kind)
        {
        case Quads:
            target.draw(record.vertices, states);
            break;
        case Drawable:
            target.draw(*record.drawable, states);
            break;
        case Text:
            target.draw(record.text, states);
            break;
        }
        ++m_drawCalls;
    }
}
} // namespace kb
