/*
 * Hands out increasing type numbers from one shared counter, starting at 1.
 */
#include <kobal/Game/Component.hpp>

namespace kb
{
int ComponentTypes::next()
{
    static int counter = 0;
    return ++counter;
}
} // namespace kb
