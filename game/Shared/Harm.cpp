/*
 * Turns each cause of damage into its line for the game-over screen.
 */
#include "Shared/Harm.hpp"

const char* destroyedBy(Harm harm)
{
    switch (harm)
    {
    case Harm::GunshipShot:
        return "Shot down by a gunship";
    case Harm::HeavyShot:
        return "Shot down by a heavy gunship";
    case Harm::TurretShot:
        return "Hit by a turret's homing shot";
    case Harm::BossShot:
        return "Shot down by Vessalor's guns";
    case Harm::LeechBite:
        return "Bitten apart by Vessalor's leeches";
    case Harm::HuggerBlast:
        return "Caught in a hugger's blast";
    case Harm::EnergyRanOut:
        break;
    }
    // Reached by EnergyRanOut and by a value outside the enumerators, as the switch has no
    // default.
    return "Energy ran out";
}
