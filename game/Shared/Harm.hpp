#pragma once

/// What took the ship's energy: an enemy's shot, bite or blast, or the ship's own spending and drain.
/// Only what the player is shown reads it (the cause of death, the hit's flash and sound); the game's
/// rules never do.
enum class Harm
{
    EnergyRanOut,
    GunshipShot,
    HeavyShot,
    TurretShot,
    BossShot,
    LeechBite,
    HuggerBlast,
};

/// What the game-over screen says destroyed the ship: "Caught in a hugger's blast", "Energy ran out".
const char* destroyedBy(Harm harm);
