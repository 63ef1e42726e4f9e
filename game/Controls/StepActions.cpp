/*
 * Compares two steps field by field, the floats by their bits; a field added to StepActions must
 * be added here too.
 */
#include "Controls/StepActions.hpp"

#include <cstdint>
#include <cstring>

namespace
{
std::uint32_t bitsOf(float value)
{
    std::uint32_t bits;
    // Copies the bytes, since reading a float through an integer pointer is undefined.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
} // namespace

bool operator==(const StepActions& a, const StepActions& b)
{
    return bitsOf(a.thrust.x) == bitsOf(b.thrust.x) && bitsOf(a.thrust.y) == bitsOf(b.thrust.y) &&
           a.thrustAsked == b.thrustAsked && bitsOf(a.aim) == bitsOf(b.aim) && a.fire == b.fire &&
           a.charge == b.charge && a.lash == b.lash && a.fade == b.fade && a.stance == b.stance &&
           a.pause == b.pause;
}
