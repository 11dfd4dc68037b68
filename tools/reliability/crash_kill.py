#!/usr/bin/env python3
"""Crash safety: the autoplayed game is killed with SIGKILL, again and again, on one data folder.

Each round starts the game (release build, headless, --autoplay) on the data folder the last
round left and kills it at a random moment: after a random time, or on its n-th "SAVING GAME..."
line, either at once or, with the save slowed under strace (its fsync held before the rename,
its rename held before the folder's fsync), a random instant later, so the kill lands inside
the write. Some rounds start from an empty folder and are killed early; those killed before
their first save are reported apart.

After every kill:
- every file the game keeps parses (profile list, saved games, key-value store, device id) and
  nothing was kept aside as damaged;
- the saved game is at most one step behind the step the log shows in progress (a step: a
  dialog or a board of a layout; steps are counted from the content's levels and the game's
  "doGameStep(True)" lines), where "in progress" is taken as it stood a moment before the kill
  (WRITE_LAG): a headless run goes on a step in a tenth of a second, and saves written off the
  frame thread may be that much behind, which in a player's time is far less than a step;
and the next round, on the same folder, must load the saved game and the profile list: the log
shows "LOADING GAME..." and no "STARTING NEW GAME..." (unless nothing was saved yet, or the
campaign had ended, which starts the next one), the level loaded is the saved one, and the
temporary files of a cut-off save are removed.

Results are written as they go: <out>/kills.tsv (one line a round) and <out>/crash_kill.md.

    tools/reliability/crash_kill.py --kills 100 --out /tmp/kills
"""

import argparse
import random
import re
import shutil
import sys
import threading
import time
import xml.etree.ElementTree as ET
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import gamerun  # noqa: E402

STATE_NAMES = ["dialogbefore", "mahjong", "dialogafter", "ispy", "finished"]
# How long a save may take to reach the disk, in seconds of the script's clock: a save slowed
# under strace waits 450 ms, and one more may wait behind it.
WRITE_LAG = {"save-slowed": 1.0}
WRITE_LAG_OTHERWISE = 0.1


class Campaign:
    """Where a saved game stands, as a count of steps from the campaign's start."""

    def __init__(self, content):
        root = ET.parse(content / "gameplaymobile.xml").getroot()
        self.levels = [l.get("name") for l in root.findall("level")]
        self.layouts = {}  # level -> [(has dialog before, has a board, has dialog after)]
        self.offset = {}
        total = 0
        for name in self.levels:
            lv = ET.parse(content / "levelmobile" / f"{name}.xml").getroot()
            steps = [(bool(l.get("dialog_before")), len(l.findall("tile")) >= 2, bool(l.get("dialog_after")))
                     for l in lv.findall("layout")]
            self.layouts[name] = steps
            self.offset[name] = total
            total += sum(sum(s) for s in steps)
        self.total = total

    def position(self, saved_text):
        """(step in the campaign, level) of a saved game, or None when it holds no level."""
        root = ET.fromstring(saved_text)
        level = root.find("level")
        if level is None or level.find("layout") is None:
            return None
        name = level.get("background")
        current = int(level.get("currentlayout", "0"))
        state = root.get("state", "dialogbefore")
        steps = self.layouts[name]
        pos = self.offset[name] + sum(sum(s) for s in steps[:current])
        db, board, da = steps[current]
        if state == "mahjong":
            pos += db
        elif state == "dialogafter":
            pos += db + board
        elif state != "dialogbefore":
            pos += db + board + da
        return pos, name


def read_profiles(folder):
    p = Path(folder) / "data"
    if not p.is_file():
        return None
    root = ET.fromstring(p.read_bytes())
    return root.get("current", ""), [(x.get("name"), x.get("filename")) for x in root.findall("profile")]


def saved_game(folder):
    prof = read_profiles(folder)
    if not prof or not prof[0]:
        return None
    p = Path(folder) / prof[0]
    return p.read_bytes() if p.is_file() else None


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--release", default=str(gamerun.REPO / "build/release"))
    ap.add_argument("--content", default=str(gamerun.REPO / "content"))
    ap.add_argument("--kills", type=int, default=100)
    ap.add_argument("--seed", type=int, default=2023)
    ap.add_argument("--out", default="crash-kill-results")
    a = ap.parse_args()
    exe = gamerun.find_game(a.release)
    campaign = Campaign(Path(a.content))
    rng = random.Random(a.seed)
    out = Path(a.out).resolve()
    out.mkdir(parents=True, exist_ok=True)
    data = out / "data"
    tsv = open(out / "kills.tsv", "w")
    tsv.write("kill\tmode\tseconds\tsaves_seen\tinside_save\ttemp_left\tbefore_first_save\t"
              "restart\tsaved_step\tlog_step\tfailure\n")
    totals = {"kills": 0, "inside": 0, "on_line": 0, "temp": 0, "first": 0, "fail": 0, "behind": 0, "lagging": 0, "modes": {}}
    failures = []
    campaigns_done = 0

    for k in range(1, a.kills + 1):
        fresh = k == 1 or rng.random() < 0.1
        if fresh:
            shutil.rmtree(data, ignore_errors=True)
            data.mkdir()
            campaigns_done = 0
        before = saved_game(data)
        cut_off = set(gamerun.temp_files(data))  # the start-up must remove these
        start_pos = campaign.position(before) if before else None
        new_game_expected = start_pos is None
        if fresh:
            mode, when = "early", rng.uniform(0.0, 0.12) if rng.random() < 0.5 else rng.uniform(0.1, 1.0)
        else:
            mode = rng.choices(["moment", "save", "save-slowed"], weights=[45, 20, 35])[0]
            when = rng.uniform(0.2, 8.0) if mode == "moment" else rng.randint(1, 3)
        strace = None
        if mode == "save-slowed":
            strace = ["--seccomp-bpf", "-e", "trace=fsync,rename", "-e", "inject=fsync:delay_enter=150000",
                      "-e", "inject=rename:delay_exit=150000"]
        game = gamerun.Game(exe, gamerun.headless_args(data, rng.randrange(1 << 31)), out / f"kill-{k:03}.log",
                            strace_args=strace)
        if mode in ("moment", "early"):
            timer = threading.Timer(when, game.kill)
            timer.start()
        # The step in progress, as the log tells it: the restart's saved step, one on for every
        # step the game goes on to.
        pos = start_pos[0] + campaigns_done * campaign.total if start_pos else campaigns_done * campaign.total
        steps_at = [(time.monotonic(), pos)]  # when the log reached each step
        saves = 0
        killed_on_line = False
        restart = "not reached"
        problems = []
        while True:
            line = game.next_line(60)
            if line is None:
                break
            if line == "":
                problems.append("no output for 60 s")
                game.kill()
                break
            if line == "SAVING GAME...":
                saves += 1
                if mode in ("save", "save-slowed") and saves == when:
                    if mode == "save-slowed":
                        time.sleep(rng.uniform(0.0, 0.35))
                    killed_on_line = True
                    game.kill()
                    break
            elif line.startswith("doGameStep(True)"):
                pos += 1
                steps_at.append((time.monotonic(), pos))
            elif line.startswith("Autoplay: campaign ") and " is over" in line:
                campaigns_done += 1
                pos = campaigns_done * campaign.total
                steps_at.append((time.monotonic(), pos))
            elif "kept aside" in line:
                problems.append(f"restart: {line}")
            elif m := re.match(r"^Autoplay: level (\S+) of campaign \d+ starts", line):
                if restart == "not reached":
                    started_new = any(l == "STARTING NEW GAME..." for l in game.lines)
                    loaded = any(l == "LOADING GAME..." for l in game.lines)
                    if not loaded:
                        problems.append("restart: the saved game was not loaded")
                    if started_new and not new_game_expected:
                        problems.append("restart: a new game started over the saved one")
                    if not started_new and start_pos and m.group(1) != start_pos[1]:
                        problems.append(f"restart: level {m.group(1)} loaded, {start_pos[1]} saved")
                    if started_new and start_pos is None and before is not None:
                        restart = "new game (campaign over)"
                    else:
                        restart = "new game" if started_new else f"loaded {m.group(1)}"
        if mode in ("moment", "early"):
            timer.cancel()
        rc = game.kill()
        seconds = game.seconds()
        left = gamerun.temp_files(data)
        if restart != "not reached" and cut_off & set(left):
            problems.append(f"restart: cut-off saves not removed: {sorted(cut_off & set(left))}")
        problems += gamerun.check_data_folder(data)
        after = saved_game(data)
        saved_pos = None
        if after is not None:
            try:
                p = campaign.position(after)
                if p is None:
                    saved_pos = campaigns_done * campaign.total
                else:
                    # The saved level belongs to the campaign that puts it nearest the log's step.
                    c = min(range(max(0, campaigns_done - 1), campaigns_done + 2),
                            key=lambda c: abs(c * campaign.total + p[0] - pos))
                    saved_pos = c * campaign.total + p[0]
            except (ET.ParseError, KeyError, ValueError) as e:
                problems.append(f"saved game unreadable: {e}")
        before_first = saves == 0 and before is None
        killed_at = game.killed_at or time.monotonic()
        lag = WRITE_LAG.get(mode, WRITE_LAG_OTHERWISE)
        settled = max([p for t, p in steps_at if t <= killed_at - lag] or [steps_at[0][1]])
        if saved_pos is not None and not (min(settled, pos) - 1 <= saved_pos <= pos):
            problems.append(f"saved step {saved_pos}, step in progress {pos} ({settled} {lag} s before the kill)")
        if after is None and before is not None:
            problems.append("the saved game is gone")
        if not read_profiles(data) and (before is not None):
            problems.append("the profile list is gone")
        if rc is not None and rc not in (-9, 137) and not problems and rc != 0:
            problems.append(f"exit status {rc}")
        # Under strace a save lasts over 450 ms (each fsync held 150 ms, the rename 150 ms) and the
        # kill comes at most 350 ms after its first line; otherwise only a temporary file left
        # behind proves the kill cut a write.
        inside = (killed_on_line and mode == "save-slowed") or bool(left)
        if saved_pos is not None and saved_pos == pos - 1:
            totals["behind"] += 1
        elif saved_pos is not None and saved_pos < pos - 1 and not problems:
            totals["lagging"] += 1
        totals["kills"] += 1
        totals["inside"] += inside
        totals["on_line"] += killed_on_line
        totals["temp"] += bool(left)
        totals["first"] += before_first
        totals["modes"][mode] = totals["modes"].get(mode, 0) + 1
        if problems:
            totals["fail"] += 1
            failures.append((k, problems))
        tsv.write(f"{k}\t{mode}\t{seconds:.2f}\t{saves}\t{int(inside)}\t{len(left)}\t{int(before_first)}\t"
                  f"{restart}\t{saved_pos}\t{pos}\t{'; '.join(problems)}\n")
        tsv.flush()
        print(f"kill {k}: {mode}, {seconds:.2f} s, {saves} saves, temp files {len(left)}, restart: {restart}"
              + (f", PROBLEMS: {problems}" if problems else ""), flush=True)

    # The last kill's folder must load too.
    game = gamerun.Game(exe, gamerun.headless_args(data, 1, frames=600), out / "final.log")
    game.wait(120)
    final_ok = "LOADING GAME..." in game.lines and "STARTING NEW GAME..." not in game.lines
    report = [f"# Crash-kill: {totals['kills']} SIGKILLs of the autoplayed game (seed {a.seed})", "",
              "| kills | inside a save | killed on the save line | temporary file left | before the first save | failures |",
              "|---|---|---|---|---|---|",
              f"| {totals['kills']} | {totals['inside']} | {totals['on_line']} | {totals['temp']} | {totals['first']} | "
              f"{totals['fail']} |", "",
              f"Saved games one step behind the step in progress (killed between a step's end and its save): "
              f"{totals['behind']}; further behind, by the steps a write waiting on the disk let the game go on: "
              f"{totals['lagging']}; the rest hold the step in progress.",
              "Rounds by kind: " + ", ".join(f"{m} {n}" for m, n in sorted(totals["modes"].items())) + ".",
              f"A last start on the folder {'loads' if final_ok else 'DOES NOT load'} the saved game."]
    for k, problems in failures:
        report.append(f"- kill {k}: " + "; ".join(problems))
    text = "\n".join(report) + "\n"
    (out / "crash_kill.md").write_text(text)
    print(text)
    return 0 if totals["fail"] == 0 and final_ok else 1


if __name__ == "__main__":
    sys.exit(main())
