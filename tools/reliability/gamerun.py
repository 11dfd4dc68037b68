"""Runs the game headless for the reliability scripts: its log is read line by line as it comes
(and copied to a file as it goes), it can be stopped, killed or run under strace, and the data
folder's files can be checked the way the game reads them."""

import os
import queue
import re
import signal
import subprocess
import threading
import time
import xml.etree.ElementTree as ET
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]


def find_game(build: str) -> str:
    exe = Path(build) / "game" / "mossbrook"
    if not exe.is_file():
        raise SystemExit(f"no game in {build}: build it first (see the script's --help)")
    return str(exe)


class Game:
    """One run of the game; every line of its output goes to `log` and to `lines`."""

    def __init__(self, exe, args, log_path, env=None, strace_args=None, user=None):
        cmd = [exe] + list(args)
        if user is not None:
            cmd = ["setpriv", f"--reuid={user}", f"--regid={user}", "--clear-groups"] + cmd
        self.traced = strace_args is not None
        if self.traced:
            cmd = ["strace", "-f", "-qq", "-o", "/dev/null"] + list(strace_args) + cmd
        full_env = dict(os.environ)
        full_env.update(env or {})
        self.log = open(log_path, "w", encoding="utf-8", errors="replace")
        self.log.write("# " + " ".join(cmd) + "\n")
        self.started = time.monotonic()
        self.killed_at = None
        self.proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=full_env, bufsize=0)
        self.lines = []
        self.queue = queue.Queue()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        buf = b""
        while True:
            chunk = self.proc.stdout.read(65536)
            if not chunk:
                break
            buf += chunk
            *complete, buf = buf.split(b"\n")
            for raw in complete:
                line = raw.decode("utf-8", "replace")
                self.log.write(line + "\n")
                self.lines.append(line)
                self.queue.put(line)
        if buf:
            line = buf.decode("utf-8", "replace")
            self.log.write(line + "\n")
            self.lines.append(line)
            self.queue.put(line)
        self.log.flush()
        self.queue.put(None)

    def game_pid(self):
        """The game's own process id (under strace, the tracer's child)."""
        if not self.traced:
            return self.proc.pid
        for _ in range(200):
            try:
                kids = Path(f"/proc/{self.proc.pid}/task/{self.proc.pid}/children").read_text().split()
            except OSError:
                return None
            if kids:
                return int(kids[0])
            time.sleep(0.005)
        return None

    def next_line(self, timeout):
        """The next line, None at the end of the output, "" when nothing came in time."""
        try:
            return self.queue.get(timeout=timeout)
        except queue.Empty:
            return ""

    def kill(self):
        if self.killed_at is None:
            self.killed_at = time.monotonic()
        pid = self.game_pid()
        if pid:
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        return self.wait(60)

    def stop(self, timeout):
        """Asks the game to quit (SIGTERM, as from a terminal) and waits for it."""
        pid = self.game_pid()
        if pid:
            try:
                os.kill(pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        return self.wait(timeout)

    def wait(self, timeout):
        try:
            rc = self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            rc = self.proc.wait()
        self.reader.join(timeout=30)
        self.log.close()
        return rc

    def seconds(self):
        return time.monotonic() - self.started


def headless_args(data_dir, seed, frames=None, extra=()):
    args = ["--headless", "--autoplay", "--data-dir", str(data_dir), "--seed", str(seed)]
    if frames:
        args += ["--frames", str(frames)]
    return args + list(extra)


SANITIZER_REPORT = re.compile(r"ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: UndefinedBehavior")


def sanitizer_reports(lines):
    return [l for l in lines if SANITIZER_REPORT.search(l)]


def check_data_folder(folder):
    """Problems with the files the game keeps, read as the game reads them: [] when all parse."""
    problems = []
    folder = Path(folder)
    for p in sorted(folder.iterdir()) if folder.is_dir() else []:
        name = p.name
        if p.is_dir() or ".tmp-" in name:
            continue
        if ".corrupt-" in name:
            problems.append(f"{name}: a file was kept aside as damaged")
            continue
        data = p.read_bytes()
        if name == ".deviceid":
            if not re.fullmatch(rb"[0-9a-f]{32}\n?", data):
                problems.append(f"{name}: not a device id")
            continue
        if name in ("data", "prefs.xml") or re.fullmatch(r"0000\d+", name):
            try:
                ET.fromstring(data)
            except ET.ParseError as e:
                problems.append(f"{name}: does not parse ({e})")
    return problems


def temp_files(folder):
    folder = Path(folder)
    return sorted(p.name for p in folder.rglob("*") if ".tmp-" in p.name) if folder.is_dir() else []
