#!/usr/bin/env python3
"""Soak: the autoplayed campaign three times over in one process, headless.

Two runs side by side (two cores): one of the sanitizer build (ASan + UBSan, as ./test builds
it), which must end without a report, and one of the release build, whose resident memory the
autoplay logs at the start of every level and at each campaign's end. The resident memory from
the first campaign's second level to the third campaign's end must grow by less than the limit.
ASan's quarantine holds freed memory on purpose, so its memory is not measured.

Results are written as they come: the logs and <out>/soak.md (the table for the notes).

    cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release && cmake --build build/release -j3
    GAME_JOBS=3 ./test -R nothing   # or any build of build/asan
    tools/reliability/soak.py --out /tmp/soak
"""

import argparse
import re
import sys
import tempfile
import threading
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import gamerun  # noqa: E402

LEVEL = re.compile(r"^Autoplay: level (\S+) of campaign (\d+) starts; resident (-?\d+) kB$")
OVER = re.compile(r"^Autoplay: campaign (\d+) is over; resident (-?\d+) kB$")


def soak(kind, build, campaigns, seed, out, timeout, results):
    exe = gamerun.find_game(build)
    data = Path(tempfile.mkdtemp(prefix=f"soak-{kind}-", dir=out))
    env = {}
    if kind == "asan":
        env = {"ASAN_OPTIONS": "detect_leaks=1:abort_on_error=1",
               "UBSAN_OPTIONS": "print_stacktrace=1:halt_on_error=1"}
    game = gamerun.Game(exe, gamerun.headless_args(data, seed), out / f"soak-{kind}.log", env=env)
    points = []  # (campaign, level or "end", kB)
    stuck = None
    progress = open(out / f"soak-{kind}-rss.txt", "w")
    while True:
        remaining = timeout - game.seconds()
        line = game.next_line(max(1.0, remaining)) if remaining > 0 else ""
        if line is None:
            break
        if line == "":
            stuck = f"no end within {timeout} s"
            break
        if line.startswith("Autoplay: nothing to do"):
            stuck = line
            break
        if m := LEVEL.match(line):
            campaign = int(m.group(2))
            if campaign > campaigns:
                break  # the map led on to the next campaign: the third has ended
            points.append((campaign, m.group(1), int(m.group(3))))
        elif m := OVER.match(line):
            points.append((int(m.group(1)), "end", int(m.group(2))))
        else:
            continue
        progress.write(f"{points[-1][0]} {points[-1][1]} {points[-1][2]} {game.seconds():.1f}\n")
        progress.flush()
    rc = game.stop(600 if kind == "asan" else 60)
    progress.close()
    results[kind] = {"rc": rc, "points": points, "stuck": stuck, "reports": gamerun.sanitizer_reports(game.lines),
                     "seconds": game.seconds()}


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--release", default=str(gamerun.REPO / "build/release"))
    ap.add_argument("--asan", default=str(gamerun.REPO / "build/asan"))
    ap.add_argument("--campaigns", type=int, default=3)
    ap.add_argument("--seed", type=int, default=23)
    ap.add_argument("--limit-mb", type=float, default=5.0)
    ap.add_argument("--only", choices=["release", "asan"])
    ap.add_argument("--out", default="soak-results")
    a = ap.parse_args()
    out = Path(a.out).resolve()
    out.mkdir(parents=True, exist_ok=True)
    results = {}
    kinds = [a.only] if a.only else ["release", "asan"]
    builds = {"release": a.release, "asan": a.asan}
    timeouts = {"release": 1200, "asan": 7200}
    threads = [threading.Thread(target=soak, args=(k, builds[k], a.campaigns, a.seed, out, timeouts[k], results))
               for k in kinds]
    for t in threads:
        t.start()
    for t in threads:
        t.join()

    ok = True
    report = [f"# Soak: {a.campaigns} autoplayed campaigns in one process (seed {a.seed})", ""]
    for kind in kinds:
        r = results[kind]
        ended = [p for p in r["points"] if p[1] == "end"]
        done = len(ended) >= a.campaigns
        fine = done and r["rc"] == 0 and not r["stuck"] and not r["reports"]
        ok &= fine
        report.append(f"- {kind}: {'pass' if fine else 'FAIL'}: {len(ended)} campaigns ended, exit {r['rc']}, "
                      f"{r['seconds']:.0f} s, {len(r['reports'])} sanitizer reports"
                      + (f", stopped: {r['stuck']}" if r["stuck"] else ""))
        for line in r["reports"][:10]:
            report.append(f"  - `{line}`")
    if "release" in results:
        pts = results["release"]["points"]
        start = next((p for p in pts if p[0] == 1 and p[1] != "end" and p[1] != pts[0][1]), None)
        end = next((p for p in pts if p[0] == a.campaigns and p[1] == "end"), None)
        if start and end:
            growth = (end[2] - start[2]) / 1024
            fine = growth < a.limit_mb
            ok &= fine
            peak = max(p[2] for p in pts) / 1024
            report.append(f"- resident memory: {start[2] / 1024:.1f} MB at campaign 1 level {start[1]}, "
                          f"{end[2] / 1024:.1f} MB at campaign {a.campaigns}'s end: growth {growth:+.2f} MB "
                          f"(limit {a.limit_mb:g} MB): {'pass' if fine else 'FAIL'}; highest {peak:.1f} MB")
        else:
            ok = False
            report.append("- resident memory: the run did not reach both points")
        levels = []
        for p in pts:
            if p[1] not in levels:
                levels.append(p[1])
        report += ["", "Resident memory (MB) at each level's start and at the campaign's end, release build:", "",
                   "| level | " + " | ".join(f"campaign {c}" for c in range(1, a.campaigns + 1)) + " |",
                   "|---|" + "---|" * a.campaigns]
        for lv in levels:
            cells = []
            for c in range(1, a.campaigns + 1):
                kb = next((p[2] for p in pts if p[0] == c and p[1] == lv), None)
                cells.append(f"{kb / 1024:.1f}" if kb is not None else "")
            report.append(f"| {lv} | " + " | ".join(cells) + " |")
    text = "\n".join(report) + "\n"
    (out / "soak.md").write_text(text)
    print(text)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
