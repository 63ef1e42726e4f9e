#!/usr/bin/python3
"""Makes the effect sprites and sheets in data/effects/:

    explosion.png           explosion sheet, 8 x 8 frames of 128 x 128 (frames 61-63 empty)
    player_lash.png         lash blade sheet, 6 x 4 frames of 192 x 192 (frame 0 empty)
    player_cannon.png       cannon muzzle flare, 128 x 64, pointing right
    player_glow.png         soft halo around the ship, 256 x 256, white
    player_spawn_halo.png   dark disc under the materialising ship, 512 x 512, near-black
    player_stance_wave.png  stance-switch shock-wave ring, 512 x 512, white
    player_charge.png       charge-dash streak, 256 x 128, pointing right
    player_fade.png         fade aura, 192 x 192, pale cyan
    particle_smoke.png, particle_spark.png, particle_bit.png, particle_glow.png   particle textures
    arena_edge.png          the force field at the arena's edge, 1024 x 256: an arc of radius 1700 through (512, 64)

Run with the system Python, which has cairo, PIL and numpy:

    /usr/bin/python3 tools/art/make_effects.py [--out DIR] [--only NAME ...]

The output is the same, byte for byte, on every run.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import effects  # noqa: E402
import picture_cli  # noqa: E402


def main(argv=None):
    return picture_cli.main(argv, "Makes Orvane's effect sprites and sheets.",
                            effects.EFFECTS, effects.write, "effects")


if __name__ == "__main__":
    sys.exit(main())
