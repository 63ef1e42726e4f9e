#!/usr/bin/env python3
"""Seeds the fuzz corpora from the repository:
- prefab: every prefab file of data/, but the asset catalogue (the target registers it at start);
- assets: one small manifest per entry of the game's asset catalogue (the whole catalogue would make
  every input load seventy files);
- settings: the files in fuzz/seeds/settings/;
- controllers: the game's gamepad layouts, and each of its layouts alone.
Usage: make_corpus.py CORPUS_FOLDER"""

import json
import pathlib
import re
import shutil
import sys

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


def main():
    corpus = pathlib.Path(sys.argv[1])
    for target, seed in (("prefab", seed_prefabs), ("assets", seed_assets), ("settings", seed_settings),
                         ("controllers", seed_controllers)):
        folder = corpus / target
        folder.mkdir(parents=True, exist_ok=True)
        seed(folder)


if __name__ == "__main__":
    main()
