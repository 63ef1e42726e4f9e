#!/usr/bin/python3
"""Makes the sprites of Orvane's ships, bullets, the flux pickup and the boss's shield:

    data/actors/player.png          the player's fighter, 8 x 2 frames of 128 x 128
                                    (row 0 idle in Green stance, row 1 idle in Red stance)
    data/actors/enemy_basic.png     basic enemy, 96 x 96
    data/actors/enemy_heavy.png     heavy enemy, 128 x 128
    data/actors/enemy_leech.png     leech, 96 x 96
    data/actors/enemy_hugger.png    hugger, 96 x 96
    data/actors/enemy_rotary.png    rotary turret, 16 x 8 frames of 96 x 96
                                    (0-63 idle, 64-127 shoot, muzzle flash at frame 123)
    data/actors/enemy_boss_red.png  the red boss, 640 x 640
    data/effects/boss_red_shield.png  the red boss's shield, 768 x 768
    data/bullets/*.png              the bullets
    data/fluxicle.png               the flux pickup, 32 x 32

Every ship points to the right. Run with the system Python:

    /usr/bin/python3 tools/art/make_ships.py [--out DIR] [--only NAME ...]

NAME is a path relative to data/, e.g. actors/player.png. The output is the same on every run.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import picture_cli  # noqa: E402
import ships  # noqa: E402
import shots  # noqa: E402
import spritekit  # noqa: E402

PICTURES = {
    "actors/player.png": lambda: spritekit.sheet(ships.player_frames(), 8),
    "actors/enemy_basic.png": ships.enemy_basic,
    "actors/enemy_heavy.png": ships.enemy_heavy,
    "actors/enemy_leech.png": ships.enemy_leech,
    "actors/enemy_hugger.png": ships.enemy_hugger,
    "actors/enemy_rotary.png": lambda: spritekit.sheet(ships.rotary_frames(), 16),
    "actors/enemy_boss_red.png": ships.enemy_boss_red,
    "effects/boss_red_shield.png": shots.boss_shield,
    "bullets/playerbullet.png": shots.player_bullet,
    "bullets/enemy_basic.png": shots.enemy_basic_bullet,
    "bullets/enemy_heavy.png": shots.enemy_heavy_bullet,
    "bullets/enemy_rotary.png": shots.enemy_rotary_bullet,
    "bullets/boss_red_bullet.png": shots.boss_bullet,
    "fluxicle.png": shots.fluxicle,
}


def main(argv=None):
    return picture_cli.main(argv, "Makes Orvane's ship and bullet sprites.", PICTURES,
                            lambda name, path: spritekit.save(PICTURES[name](), path),
                            out_help="the data folder to write into")


if __name__ == "__main__":
    sys.exit(main())
