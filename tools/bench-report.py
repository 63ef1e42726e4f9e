#!/usr/bin/env python3
"""Runs the benchmarks the performance report quotes, in one run, and prints its tables in Markdown.

    xvfb-run -a -s "-screen 0 1920x1080x24" python3 tools/bench-report.py [build/release/bench/orvane_bench]
        [--before OLD_BENCH_BINARY]

Run it from the repository root on a quiet machine. With --before, the start benchmark is also run with an
older build's benchmark program (built from an earlier commit) for the before/after comparison.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile

REPORTED = "|".join([
    "loneStartAgainstTheFloor", "startToFirstFrame", "busyFightStep", "busyFightWithTheLeechSpiral", "busyFightFrame",
    "updateAndBuildParticles", "updateAndBuildBaselineParticles", "composedFrame/1280", "plainFrame/1280",
])


def run(binary, pattern):
    environment = dict(os.environ, ALSOFT_CONF=os.path.abspath("tests/fixtures/alsoft-null.conf"))
    # The results go to a file of their own: the game prints to standard output too.
    with tempfile.NamedTemporaryFile(suffix=".json") as results:
        subprocess.run([binary, "--benchmark_filter=" + pattern, "--benchmark_out=" + results.name,
                        "--benchmark_out_format=json"], stdout=subprocess.DEVNULL, env=environment, check=True)
        return json.load(results)["benchmarks"]


def by_name(benchmarks):
    """The records of each benchmark by name: its repetitions, or where only aggregates were reported
    (the busy fight's), its median."""
    runs = {}
    medians = {}
    for record in benchmarks:
        if record.get("error_occurred"):
            continue
        if record.get("run_type") != "aggregate":
            runs.setdefault(record["run_name"], []).append(record)
        elif record.get("aggregate_name") == "median":
            medians[record["run_name"]] = [record]
    return {**medians, **runs}


def median(records, field):
    return statistics.median(record[field] for record in records)


def ms(record_value, unit):
    return record_value * {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[unit]


def median_ms(records):
    return ms(median(records, "real_time"), records[0]["time_unit"])


def find(groups, prefix):
    matches = [records for name, records in groups.items() if name.startswith(prefix)]
    if not matches:
        sys.exit(f"no benchmark named {prefix}")
    return matches[0]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary", nargs="?", default="build/release/bench/orvane_bench")
    parser.add_argument("--before")
    arguments = parser.parse_args()

    groups = by_name(run(arguments.binary, REPORTED))
    budget = 1000.0 / 60.0

    print("| Measure | Median | Against |")
    print("| --- | --- | --- |")
    for name in ("busyFightStep", "busyFightWithTheLeechSpiral"):
        records = find(groups, name)
        step = median_ms(records)
        print(f"| {name}: one World step, {median(records, 'entities'):.0f} entities, "
              f"{median(records, 'particles'):.0f} particles | {step:.3f} ms | "
              f"{100 * step / budget:.1f} % of the {budget:.2f} ms frame |")
    frame = find(groups, "busyFightFrame")
    print(f"| busyFightFrame: step and both draw passes, 1280 × 720 | {median_ms(frame):.1f} ms | "
          f"{median(frame, 'draw_calls'):.2f} draw calls for {median(frame, 'batch_keys'):.2f} distinct batch "
          f"keys (ratio {median(frame, 'draw_calls') / median(frame, 'batch_keys'):.2f}) |")
    for size in ("1000", "10000", "50000"):
        ours = find(groups, "updateAndBuildParticles/" + size)
        plain = find(groups, "updateAndBuildBaselineParticles/" + size)
        print(f"| particles, {size} live: update and vertex build | {ms(median(ours, 'real_time'), ours[0]['time_unit']):.3f} ms | "
              f"baseline {ms(median(plain, 'real_time'), plain[0]['time_unit']):.3f} ms, "
              f"{median(plain, 'real_time') / median(ours, 'real_time'):.1f}× faster |")
    print(f"| heap allocations per busy step (spawns and deaths included) | "
          f"{median(find(groups, 'busyFightStep'), 'allocs_per_step'):.0f} | |")
    print(f"| heap allocations per warm busy frame, drawing only | {median(frame, 'draw_allocs'):.1f} | |")
    print(f"| heap allocations per particle frame (1000 / 10000 / 50000 live) | "
          + " / ".join(f"{median(find(groups, 'updateAndBuildParticles/' + n), 'allocs_per_frame'):.0f}"
                       for n in ("1000", "10000", "50000")) + " | |")
    composed = find(groups, "composedFrame/1280")
    plain = find(groups, "plainFrame/1280")
    print(f"| frame at 1280 × 720 with the post pass (llvmpipe) | {median_ms(composed):.2f} ms | "
          f"without it {median_ms(plain):.2f} ms: the pass costs {median_ms(composed) - median_ms(plain):.2f} ms |")
    start = find(groups, "loneStartAgainstTheFloor")
    line = (f"| a lone start to the first frame of the main menu, new process | {median_ms(start):.0f} ms | "
            f"the bare window: {median(start, 'floor_ms'):.0f} ms; ratio {median(start, 'start_ratio'):.2f}")
    if arguments.before:
        # An older build's start, whichever of the start benchmarks it had.
        before = by_name(run(arguments.before, "loneStartAgainstTheFloor|startFromNothing"))
        old = median_ms(next(records for name, records in before.items()
                             if name.startswith(("loneStartAgainstTheFloor", "startFromNothing"))))
        line += f"; before: {old:.0f} ms ({old / median_ms(start):.2f}× as long)"
    print(line + " |")
    print(f"| own memory at the main menu (`Pss_Anon`, after 3 s at rest) | "
          f"{median(start, 'memory_MiB'):.0f} MiB | the bare window: {median(start, 'floor_memory_MiB'):.0f} MiB; "
          f"ratio {median(start, 'memory_ratio'):.2f} |")
    warm = find(groups, "startToFirstFrame")
    print(f"| the same, again in one process (libraries warm) | {median_ms(warm):.0f} ms | |")


if __name__ == "__main__":
    main()
