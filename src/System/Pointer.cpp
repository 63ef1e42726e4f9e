/*
 * Remembers the pointing device last passed to set(), with the mouse until then.
 */
#include <kobal/System/Pointer.hpp>

namespace kb::pointer
{
namespace
{
Pointer lastPointer = Pointer::Mouse;
} // namespace

Pointer current()
{
    return lastPointer;
}

void set(Pointer pointer)
{
    lastPointer = pointer;
}
} // namespace kb::pointer
