#!/usr/bin/env python3
"""Hostile data folders: the game started (headless, --autoplay, a few thousand frames) on data
folders a player's machine, a mistake or a hostile program could leave it, and checked after:

- links in the data folder pointing outside it: read as the player's files maybe, never written
  through (the files they point to are the same afterwards, byte for byte);
- a data folder on a full file system (a small tmpfs, in a mount namespace of its own): saves fail
  with a log line, the old files stay whole and no temporary file is left;
- a read-only data folder: a read-only mount, and the game run as an unprivileged user on a
  folder it does not own (root ignores permissions);
- a profile list of 10,000 profiles, deeply nested XML in every XML file the game reads from the
  data folder, binary garbage in every file it reads from there, a file too large to be the
  game's, a folder where a file should be.

Every run must end normally (exit 0, no sanitizer report) with the saved game and profile list
either kept or, when damaged, kept aside with a log line. Needs root (mounts, setpriv); the
sanitizer build by default, so a parser fault shows as a report.

Results are written as they go: <out>/hostile.md (the table for the notes) and one log a case.

    tools/reliability/hostile_files.py --out /tmp/hostile
"""

import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import gamerun  # noqa: E402

FRAMES = 3000  # through the main menu onto the boards, with a save or two
NOBODY = 65534
KEY_LINES = ("GenericFileSystem: ", "DeviceId:", "KeyValueStore", "ProfileMgr:", "STARTING NEW GAME...",
             "saved game", "profile list", "prefs", "cannot", "refused")


class Runner:
    def __init__(self, exe, out, asan):
        self.exe = exe
        self.out = out
        self.env = {"ASAN_OPTIONS": "detect_leaks=1:abort_on_error=1",
                    "UBSAN_OPTIONS": "print_stacktrace=1:halt_on_error=1"} if asan else {}
        self.rows = []
        self.seed = 1
        self.fixture = None

    def run(self, name, data, frames=FRAMES, user=None, wrap=None):
        args = gamerun.headless_args(data, self.seed, frames=frames)
        self.seed += 1
        log = self.out / f"{name}.log"
        if wrap:  # a command that runs the game inside (a mount namespace)
            cmd = wrap + [self.exe] + args
            env = dict(os.environ, **self.env)
            with open(log, "w") as f:
                rc = subprocess.run(cmd, stdout=f, stderr=subprocess.STDOUT, env=env, timeout=900).returncode
            lines = log.read_text(errors="replace").splitlines()
            return rc, lines
        game = gamerun.Game(self.exe, args, log, env=self.env, user=user)
        rc = game.wait(900)
        return rc, game.lines

    def played_folder(self):
        """A data folder with a profile, a saved game on a board and a device id."""
        if self.fixture is None:
            self.fixture = Path(tempfile.mkdtemp(prefix="fixture-", dir=self.out))
            rc, _ = self.run("fixture", self.fixture, frames=6000)
            assert rc == 0 and (self.fixture / "0000102").is_file(), "the fixture run did not save a game"
        return self.fixture

    def fresh_copy(self, name):
        dest = self.out / f"data-{name}"
        shutil.rmtree(dest, ignore_errors=True)
        shutil.copytree(self.played_folder(), dest, symlinks=True)
        return dest

    def record(self, case, did, ok, lines):
        reports = gamerun.sanitizer_reports(lines)
        if reports:
            ok = False
            did += f"; sanitizer: {reports[0]}"
        self.rows.append((case, did, "pass" if ok else "FAIL"))
        self.write()
        print(f"{'pass' if ok else 'FAIL'}: {case}: {did}", flush=True)

    def write(self):
        text = ["# Hostile data folders", "", "| case | what the game did | result |", "|---|---|---|"]
        text += [f"| {c} | {d.replace('|', '/')} | {r} |" for c, d, r in self.rows]
        (self.out / "hostile.md").write_text("\n".join(text) + "\n")


def key_lines(lines, limit=3):
    seen = []
    for l in lines:
        if any(k in l for k in KEY_LINES) and l not in seen and l != "GenericFileSystem: mounting":
            seen.append(l)
    return "; ".join(f"\"{l}\"" for l in seen[:limit]) or "no storage line"


def ended(rc, lines):
    return rc == 0 and any(l.startswith("Quit after ") for l in lines)


def loaded_saved_game(lines):
    return "LOADING GAME..." in lines and "STARTING NEW GAME..." not in lines


def case_links(r):
    outside = r.out / "outside"
    shutil.rmtree(outside, ignore_errors=True)
    outside.mkdir()
    played = r.played_folder()
    for target in ("data", "0000102", ".deviceid", "prefs.xml"):
        data = r.fresh_copy(f"link-{target}")
        victim = outside / f"victim-{target}"
        # The outside file holds what the player's file held (a link a player might make), or
        # something of the game's shape where the game keeps no such file yet.
        src = played / target
        victim.write_bytes(src.read_bytes() if src.is_file() else b"<?xml version=\"1.0\"?>\n<prefs/>\n")
        before = victim.read_bytes()
        (data / target).unlink(missing_ok=True)
        (data / target).symlink_to(victim)
        rc, lines = r.run(f"link-{target}", data)
        same = victim.read_bytes() == before
        now = "a link still" if (data / target).is_symlink() else "a file of the game's own now"
        ok = ended(rc, lines) and same
        r.record(f"`{target}` a link to a file outside the folder",
                 f"ran to the end; the outside file {'unchanged' if same else 'WRITTEN'}; `{target}` is {now}; "
                 + key_lines(lines), ok, lines)
    # Links to what is not a file: the game must neither hang nor read forever, and a save
    # replaces the link.
    for target, make in (("data", lambda p: p.symlink_to("/dev/zero")),
                         ("0000102", lambda p: p.symlink_to(outside / "nothing-here")),
                         ("0000102", lambda p: os.mkfifo(p))):
        data = r.fresh_copy("odd")
        (data / target).unlink()
        make(data / target)
        what = ("a FIFO" if (data / target).is_fifo() and not (data / target).is_symlink()
                else f"a link to {os.readlink(data / target)}")
        if (data / target).is_symlink() and not (data / target).exists():
            what = "a dangling link (to a missing file outside)"
        rc, lines = r.run(f"odd-{target}-{len(r.rows)}", data)
        ok = ended(rc, lines) and not (outside / "nothing-here").exists()
        own = (data / target).is_file() and not (data / target).is_symlink()
        now = "a file of the game's own now" if own else "as it was"
        r.record(f"`{target}` {what}", f"ran to the end; `{target}` is {now}; " + key_lines(lines), ok, lines)
    # A linked folder: the start-up's sweep of cut-off saves must not reach through it.
    data = r.fresh_copy("link-folder")
    theirs = outside / "folder"
    theirs.mkdir()
    planted = theirs / "notes.txt.tmp-999999-00ff"
    planted.write_text("someone else's file\n")
    (data / ".promocache").symlink_to(theirs, target_is_directory=True)
    rc, lines = r.run("link-folder", data)
    ok = ended(rc, lines) and planted.is_file()
    r.record("`.promocache` a link to a folder outside, holding a file named like a cut-off save",
             f"ran to the end; the file behind the link {'left alone' if planted.is_file() else 'REMOVED'}; "
             + key_lines(lines), ok, lines)


def in_tmpfs(size_kb, mount, before, after=":"):
    """A command that runs the game on a tmpfs mounted at `mount` in a mount namespace of its own:
    `before` fills it ($D), `after` looks at it once the game has ended."""
    return ["unshare", "-m", "--propagation", "private", "sh", "-c",
            f'set -e; D="$1"; shift; mount -t tmpfs -o size={size_kb}k tmpfs "$D"; {before}; set +e; '
            f'"$@"; rc=$?; {after}; exit $rc', "sh", str(mount)]


def case_full(r):
    played = r.played_folder()
    # With no page free the temporary file can still be made (a name costs no page on tmpfs),
    # so the save fails in the middle of its write.
    for free, label in ((0, "no byte free"),):
        mount = r.out / f"full-{free}"
        mount.mkdir(exist_ok=True)
        keep = r.out / f"full-{free}-before"
        shutil.rmtree(keep, ignore_errors=True)
        shutil.copytree(played, keep)
        # Copy the played files in, then fill what is left but `free` kB.
        fill = (f'cp -a "{played}"/. "$D"/; '
                f'dd if=/dev/zero of="$D/filler" bs=1k 2>/dev/null || true; '
                f'[ {free} -eq 0 ] || truncate -s -{free}k "$D/filler"')
        check = r.out / f"full-{free}-after"
        shutil.rmtree(check, ignore_errors=True)
        # The game runs inside the namespace; its folder is copied out afterwards to be checked.
        wrap = in_tmpfs(512, mount, fill, f'cp -a "$D" "{check}"')
        rc, lines = r.run(f"full-{free}", mount, wrap=wrap)
        whole = all((check / n).read_bytes() == (keep / n).read_bytes() for n in ("data", "0000102"))
        temps = gamerun.temp_files(check)
        failed = [l for l in lines if "GenericFileSystem: cannot save" in l]
        ok = ended(rc, lines) and whole and not temps and bool(failed) and loaded_saved_game(lines)
        r.record(f"data folder on a full file system ({label})",
                 f"loaded the saved game, ran to the end; {len(failed)} saves failed with a log line; old files "
                 f"{'whole' if whole else 'CHANGED'}; {len(temps)} temporary files left; " + key_lines(failed, 1),
                 ok, lines)


def case_read_only(r):
    played = r.played_folder()
    mount = r.out / "ro"
    mount.mkdir(exist_ok=True)
    fill = f'cp -a "{played}"/. "$D"/; mount -o remount,ro "$D"'
    rc, lines = r.run("read-only-mount", mount, wrap=in_tmpfs(4096, mount, fill))
    failed = [l for l in lines if "cannot save" in l or "cannot keep" in l]
    ok = ended(rc, lines) and loaded_saved_game(lines) and bool(failed)
    r.record("data folder on a read-only mount",
             f"loaded the saved game, ran to the end; {len(failed)} saves failed with a log line; "
             + key_lines(failed, 2), ok, lines)

    data = r.fresh_copy("not-owned")
    before = {n: (data / n).read_bytes() for n in ("data", "0000102")}
    os.chmod(data, 0o755)
    for p in data.iterdir():
        os.chmod(p, 0o644)
    # The unprivileged user must reach the folder (and the game and its content) to read it.
    for p in [data] + list(data.parents):
        os.chmod(p, os.stat(p).st_mode | 0o005)
    rc, lines = r.run("not-owned", data, user=NOBODY)
    same = all((data / n).read_bytes() == b for n, b in before.items())
    failed = [l for l in lines if "cannot save" in l or "cannot keep" in l]
    ok = ended(rc, lines) and loaded_saved_game(lines) and same and bool(failed)
    r.record("data folder the player cannot write (run as an unprivileged user)",
             f"loaded the saved game, ran to the end; {len(failed)} saves failed with a log line; files "
             f"{'unchanged' if same else 'CHANGED'}; " + key_lines(failed, 2), ok, lines)


def case_many_profiles(r):
    data = r.fresh_copy("profiles")
    head = (data / "data").read_text()
    start = head.index("<profile ")
    end = head.rindex("</profile>") + len("</profile>")
    first = head[start:end]
    extra = "".join(f'\n  <profile name="Guest{i}" filename="0000{200 + i}">'
                    f'<param name="sound" value="{i % 100}" /></profile>' for i in range(9999))
    (data / "data").write_text(head[:end] + extra + head[end:])
    rc, lines = r.run("profiles", data)
    after = (data / "data").read_text()
    kept = after.count("<profile ")
    ok = ended(rc, lines) and kept == 10000 and loaded_saved_game(lines) and first.split(">")[0] in after
    r.record("a profile list of 10,000 profiles",
             f"loaded the first four, played the current one, wrote the list back with {kept} profiles; "
             + key_lines([l for l in lines if l.startswith("ProfileMgr")], 1), ok, lines)


def nested(depth, root):
    return (f'<?xml version="1.0"?>\n<{root}>' + "<a>" * depth + "</a>" * depth + f"</{root}>\n").encode()


def case_nested(r):
    depth = 100000  # 700 kB: under what the key-value store reads
    for target, root in (("data", "data"), ("0000102", "game"), ("prefs.xml", "prefs")):
        data = r.fresh_copy(f"nested-{target}")
        (data / target).write_bytes(nested(depth, root))
        rc, lines = r.run(f"nested-{target}", data)
        ok = ended(rc, lines)
        r.record(f"`{target}` nested {depth:,} elements deep", "ran to the end; " + key_lines(lines), ok, lines)
    # Deep inside a profile that the game does not load but writes back unchanged.
    data = r.fresh_copy("nested-carried")
    head = (data / "data").read_text()
    end = head.rindex("</profile>") + len("</profile>")
    deep = "<a>" * depth + "</a>" * depth
    carried = "".join(f'<profile name="P{i}" filename="0000{300 + i}" />' for i in range(4))
    (data / "data").write_text(head[:end] + carried + f'<profile name="Deep" filename="0000400">{deep}</profile>'
                               + head[end:])
    before = (data / "data").read_bytes()
    rc, lines = r.run("nested-carried", data, frames=FRAMES * 2)
    after = (data / "data").read_bytes()
    # Written back (the board's results are saved into the list) and still holding the deep one.
    written = after != before
    deep_kept = after.count(b"<a>") + after.count(b"<a/>") == depth and len(after) < 2 * len(before)
    ok = ended(rc, lines) and written and deep_kept
    r.record(f"a fifth profile nested {depth:,} elements deep (carried, not loaded)",
             f"ran to the end; the list written back {'' if written else 'NOT '}with the deep profile "
             f"{'whole' if deep_kept else 'CHANGED'} ({len(after):,} bytes); " + key_lines(lines), ok, lines)


def case_garbage(r):
    rng = random.Random(7)
    for target in ("data", "0000102", "prefs.xml", ".deviceid"):
        data = r.fresh_copy(f"garbage-{target}")
        junk = bytes(rng.randrange(256) for _ in range(65536))
        (data / target).write_bytes(junk)
        rc, lines = r.run(f"garbage-{target}", data)
        aside = [p.name for p in data.iterdir() if ".corrupt-" in p.name]
        kept = any((data / n).read_bytes() == junk for n in aside) or (data / target).read_bytes() == junk
        # The key-value store reads damaged text as empty and replaces it at its next change;
        # a headless run changes nothing there, so the garbage may stay.
        problems = [p for p in gamerun.check_data_folder(data)
                    if "kept aside" not in p and not (target == "prefs.xml" and (data / target).read_bytes() == junk)]
        ok = ended(rc, lines) and not problems
        r.record(f"`{target}` 64 kB of random bytes",
                 f"ran to the end; {'kept aside as ' + aside[0] if aside else 'not kept aside'}"
                 f"{'' if kept or not aside else ' (CHANGED)'}; files now parse: {'yes' if not problems else problems}; "
                 + key_lines(lines), ok, lines)
    data = r.fresh_copy("huge")
    with open(data / "0000102", "wb") as f:
        f.truncate(100 << 20)  # sparse: costs no disk
    rc, lines = r.run("huge", data)
    aside = [p.name for p in data.iterdir() if ".corrupt-" in p.name]
    ok = ended(rc, lines) and bool(aside)
    r.record("saved game of 100 MB", f"ran to the end; kept aside: {aside}; " + key_lines(lines), ok, lines)
    for target in ("0000102", "data"):
        data = r.fresh_copy(f"folder-{target}")
        (data / target).unlink()
        (data / target).mkdir()
        (data / target / "keep.txt").write_text("mine\n")
        rc, lines = r.run(f"folder-{target}", data)
        left = (data / target / "keep.txt").is_file()
        ok = ended(rc, lines) and left
        r.record(f"a folder named `{target}`",
                 f"ran to the end; the folder and its file {'left alone' if left else 'TOUCHED'}; " + key_lines(lines),
                 ok, lines)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default=str(gamerun.REPO / "build/asan"), help="asan (default) or release build")
    ap.add_argument("--out", default="hostile-results")
    ap.add_argument("--only", help="run the cases whose function name holds this")
    a = ap.parse_args()
    if os.geteuid() != 0:
        raise SystemExit("run as root: the cases mount file systems and switch to an unprivileged user")
    out = Path(a.out).resolve()
    out.mkdir(parents=True, exist_ok=True)
    os.chmod(out, 0o755)
    r = Runner(gamerun.find_game(a.build), out, asan="asan" in a.build)
    for case in (case_links, case_full, case_read_only, case_many_profiles, case_nested, case_garbage):
        if a.only and a.only not in case.__name__:
            continue
        try:
            case(r)
        except Exception as e:  # a case that cannot be set up is a failure of its own, not the end
            r.record(case.__name__, f"could not run: {e!r}", False, [])
    print((out / "hostile.md").read_text())
    return 0 if all(row[2] == "pass" for row in r.rows) else 1


if __name__ == "__main__":
    sys.exit(main())
