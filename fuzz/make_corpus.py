#!/usr/bin/env python3
"""Seeds the fuzz corpora from the repository:
- prefab: every prefab file of data/, but the asset catalogue (the target registers it at start);
- assets: one small manifest per entry of the game's asset catalogue (the whole catalogue would make
  every input load seventy files);
- settings: the files in fuzz/seeds/settings/;
- controllers: the game's gamepad layouts, and each of its layouts alone;
- pictures: the game's small pictures (up to 16 KiB: large ones would slow every run down);
- replay: the replays in fuzz/seeds/replay/ (no steps, ten seconds at the mouse, ten at a pad, all written
  by the game) and the test suite's files of each format;
- records: the files in fuzz/seeds/records/ (as the game writes them, with the records of each difficulty
  and as a game before the difficulties did, and one edited by hand).
Usage: make_corpus.py CORPUS_FOLDER"""

import json
import pathlib
import re
import shutil
import struct
import sys
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
DATA = ROOT / "data"


def seed_prefabs(folder):
    for prefab in sorted(DATA.rglob("*.kbl")):
        if prefab.name == "assets.kbl":
            continue
        name = "seed-" + str(prefab.relative_to(DATA)).replace("/", "-")
        shutil.copyfile(prefab, folder / name)


def catalogue():
    # The catalogue allows // comments, which Python's reader does not; no string in it holds "//".
    text = re.sub(r"//[^\n]*", "", (DATA / "assets.kbl").read_text())
    return json.loads(text)["assets"]


def seed_assets(folder):
    for kind, entries in sorted(catalogue().items()):
        for number, (asset_id, file_name) in enumerate(sorted(entries.items())):
            # Every entry alone, and every third one in the [file name, scene-local flag] form.
            entry = [file_name, number % 2 == 0] if number % 3 == 0 else file_name
            document = {"assets": {kind: {asset_id: entry}}}
            (folder / f"seed-{kind}-{asset_id}.kbl").write_text(json.dumps(document, indent=3) + "\n")


def seed_settings(folder):
    for seed in sorted((ROOT / "fuzz" / "seeds" / "settings").iterdir()):
        shutil.copyfile(seed, folder / ("seed-" + seed.name))


def seed_controllers(folder):
    shutil.copyfile(DATA / "controllers.kbl", folder / "seed-controllers.kbl")
    layouts = json.loads(re.sub(r"^\s*//[^\n]*", "", (DATA / "controllers.kbl").read_text(), flags=re.M))
    for number, layout in enumerate(layouts["layouts"]):
        document = {"deadzone": 0.25, "layouts": [layout]}
        (folder / f"seed-layout-{number}.kbl").write_text(json.dumps(document, indent=3) + "\n")


def png(width, height, colour_type, depth, rows, extra_chunks=()):
    def chunk(tag, body):
        return struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body))
    header = struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 0)
    raw = b"".join(b"\0" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + b"".join(chunk(t, b) for t, b in extra_chunks)
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def seed_pictures(folder):
    for picture in sorted(DATA.rglob("*.png")):
        if picture.stat().st_size <= 16 * 1024:
            shutil.copyfile(picture, folder / ("seed-" + str(picture.relative_to(DATA)).replace("/", "-")))
    # Every kind of PNG, 5 x 3: the game's own pictures are all 8-bit RGBA.
    kinds = {
        "grey1": (0, 1, lambda y: bytes([0b10100000 >> y])),
        "grey8": (0, 8, lambda y: bytes(range(y * 40, y * 40 + 5))),
        "grey16": (0, 16, lambda y: bytes(range(10 * y, 10 * y + 10))),
        "rgb8": (2, 8, lambda y: bytes(range(y * 15, y * 15 + 15))),
        "rgb16": (2, 16, lambda y: bytes(range(y * 30, y * 30 + 30))),
        "palette4": (3, 4, lambda y: bytes([0x01, 0x23, 0x40 | y])),
        "grey-alpha8": (4, 8, lambda y: bytes(range(y * 10, y * 10 + 10))),
        "rgba8": (6, 8, lambda y: bytes(range(y * 20, y * 20 + 20))),
        "rgba16": (6, 16, lambda y: bytes(range(y * 40, y * 40 + 40))),
    }
    palette = [(b"PLTE", bytes(range(0, 48))), (b"tRNS", bytes([255, 128, 0]))]
    for name, (colour_type, depth, row) in kinds.items():
        chunks = palette if colour_type == 3 else ()
        data = png(5, 3, colour_type, depth, [row(y) for y in range(3)], chunks)
        (folder / f"seed-kind-{name}.png").write_bytes(data)


def seed_replays(folder):
    replays = sorted((ROOT / "fuzz" / "seeds" / "replay").iterdir())
    replays += sorted((ROOT / "tests" / "fixtures" / "replays").glob("*.replay"))
    for replay in replays:
        shutil.copyfile(replay, folder / ("seed-" + replay.name))


def seed_records(folder):
    for seed in sorted((ROOT / "fuzz" / "seeds" / "records").iterdir()):
        shutil.copyfile(seed, folder / ("seed-" + seed.name))


def main():
    corpus = pathlib.Path(sys.argv[1])
    for target, seed in (("prefab", seed_prefabs), ("assets", seed_assets), ("settings", seed_settings),
                         ("controllers", seed_controllers), ("pictures", seed_pictures),
                         ("replay", seed_replays), ("records", seed_records)):
        folder = corpus / target
        folder.mkdir(parents=True, exist_ok=True)
        seed(folder)


if __name__ == "__main__":
    main()
