#!/usr/bin/python3
"""CPU per key at a typing pace (one key every 30 ms), quiravo beside SeaView on a real X
server with a window manager, 100,000 x 1,000 aligned FASTA.

For each program: start it with the file, wait until it is idle with its window shown, give the
window the keyboard, bring the cursor where the key needs it, then send N keys with
`xdotool key --delay 30` and wait until both the program and the X server are quiet again. The
figure is (CPU of the program, all threads, + CPU of Xvfb) / N, from /proc/PID/stat. Keys:
  pagedown  Page Down from the top
  right     Right arrow with the cursor at the window's right edge, so every key scrolls
  gap       '-' typed in row 50,000 (reached with Page Down first), each key inserting a gap
Both windows get the same size, 900 x 640.
Runs alternate between the programs; medians over --runs. With --threads, quiravo's threads
are listed with their CPU during the keys (which threads the keys wake). The program's and
the X server's shares are printed apart as well.

Usage: keys_vs_seaview.py [--build DIR] [--runs N] [--display :81] [--keys 200]
                          [--only pagedown,right,gap] [--no-seaview] [--threads]
Needs Xvfb, openbox, xdotool, x11-utils and seaview (scripts/packages.txt).
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "shell"))
from open_vs_seaview import cpu_seconds, loadavg, make_file, window_shown  # noqa: E402

TICK = os.sysconf("SC_CLK_TCK")


def thread_cpu(pid):
    """{thread name: CPU seconds} over the threads of pid."""
    out = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/stat") as f:
                text = f.read()
        except OSError:
            continue
        name = text[text.index("(") + 1:text.rindex(")")]
        fields = text.rsplit(")", 1)[1].split()
        key = f"{name}[{tid}]"
        out[key] = (int(fields[11]) + int(fields[12])) / TICK
    return out


def xdo(display, *args):
    return subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=display),
                          capture_output=True, text=True).stdout.strip()


def wait_quiet(pids, quiet=0.4, timeout=30.0):
    """Waits until none of pids used CPU for quiet seconds."""
    start = time.monotonic()
    last = [cpu_seconds(p) for p in pids]
    changed = time.monotonic()
    while time.monotonic() - start < timeout:
        time.sleep(0.05)
        now = [cpu_seconds(p) for p in pids]
        if now != last:
            last, changed = now, time.monotonic()
        elif time.monotonic() - changed >= quiet:
            return
    raise RuntimeError("not quiet")


WINDOW = (900, 640)
# Rows one Page Down moves at that window size (read off the programs' status lines), to
# reach row 50,000.
PAGE_ROWS = {"quiravo": 33, "seaview": 31}


class Program:
    def __init__(self, name, cmd, title, env, display, xvfb_pid):
        self.name, self.display, self.xvfb = name, display, xvfb_pid
        self.proc = subprocess.Popen(cmd, env=env, cwd=env["HOME"], stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 120
        while not window_shown(display, title):
            if time.monotonic() > deadline or self.proc.poll() is not None:
                raise RuntimeError(f"{name}: no window")
            time.sleep(0.2)
        wait_quiet([self.proc.pid], quiet=1.0, timeout=120)
        ids = xdo(display, "search", "--onlyvisible", "--name", title.strip('"')).split()
        self.window = ids[-1]
        # The same window size for both programs (quiravo's own first size).
        xdo(display, "windowsize", "--sync", self.window, str(WINDOW[0]), str(WINDOW[1]))
        wait_quiet([self.proc.pid], quiet=0.5, timeout=60)
        xdo(display, "windowactivate", "--sync", self.window)
        # A click into the letters gives the document the keyboard and puts the cursor near
        # the top left of the view (rows 3-4, column 5 or so).
        geo = xdo(display, "getwindowgeometry", "--shell", self.window)
        g = dict(line.split("=") for line in geo.splitlines())
        self.x, self.y = int(g["X"]), int(g["Y"])
        self.w, self.h = int(g["WIDTH"]), int(g["HEIGHT"])
        time.sleep(0.3)

    def click(self, fx, fy):
        xdo(self.display, "mousemove", "--sync", str(self.x + int(self.w * fx)),
            str(self.y + int(self.h * fy)), "click", "1")

    def keys(self, key, n, delay):
        xdo(self.display, "key", "--delay", str(delay), "--repeat", str(n), key)

    def measure(self, key, n, threads=False):
        wait_quiet([self.proc.pid, self.xvfb])
        before = cpu_seconds(self.proc.pid), cpu_seconds(self.xvfb)
        per_thread = thread_cpu(self.proc.pid) if threads else {}
        self.keys(key, n, 30)
        wait_quiet([self.proc.pid, self.xvfb])
        after = cpu_seconds(self.proc.pid), cpu_seconds(self.xvfb)
        own, server = after[0] - before[0], after[1] - before[1]
        SPLIT.setdefault((self.name, key), []).append((1000 * own / n, 1000 * server / n))
        if threads:
            now = thread_cpu(self.proc.pid)
            used = {k: v - per_thread.get(k, 0.0) for k, v in now.items()}
            busy = sorted(((v, k) for k, v in used.items() if v > 0), reverse=True)
            print(f"    {self.name} {key}: " +
                  ", ".join(f"{k} {1000 * v / n:.2f}" for v, k in busy) + " ms/key")
        return 1000 * (own + server) / n

    def stop(self):
        self.proc.kill()
        self.proc.wait()


def run_program(prog, cases, n):
    """Per-key ms for each case, on a fresh start of the program."""
    out = {}
    for case in cases:
        p = prog()
        try:
            p.click(0.35, 0.2)
            if case == "pagedown":
                out[case] = p.measure("Page_Down", n, THREADS)
            elif case == "right":
                # Far enough right that the cursor sits at the view's right edge.
                p.keys("Right", 150, 1)
                out[case] = p.measure("Right", n, THREADS)
            elif case == "gap":
                p.keys("Page_Down", 50000 // PAGE_ROWS[p.name], 1)
                wait_quiet([p.proc.pid, p.xvfb])
                p.click(0.35, 0.5)
                out[case] = p.measure("minus", n, THREADS)
        finally:
            p.stop()
    return out


THREADS = False
SPLIT = {}  # (program, key): [(program ms, X server ms) per run]


def main():
    global THREADS
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(HERE, "../../build"))
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--display", default=":81")
    ap.add_argument("--keys", type=int, default=200)
    ap.add_argument("--only", default="pagedown,right,gap")
    ap.add_argument("--no-seaview", action="store_true")
    ap.add_argument("--threads", action="store_true")
    args = ap.parse_args()
    THREADS = args.threads
    cases = args.only.split(",")

    build = os.path.abspath(args.build)
    quiravo = os.path.join(build, "bin", "quiravo")
    seaview = None if args.no_seaview else shutil.which("seaview")
    data = os.path.join(build, "bench", "hosting_data", "open")
    os.makedirs(data, exist_ok=True)
    path = os.path.join(data, "open_100000x1000.fa")
    make_file(100000, path)

    xvfb = subprocess.Popen(["Xvfb", args.display, "-screen", "0", "1600x1000x24", "-nolisten",
                             "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1.0)
    env = dict(os.environ, DISPLAY=args.display, QT_QPA_PLATFORM="xcb")
    wm = subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
    time.sleep(1.5)
    work = tempfile.mkdtemp(prefix="qv_keys_bench_")
    try:
        def make_env():
            run_dir = tempfile.mkdtemp(dir=work)
            os.makedirs(os.path.join(run_dir, "runtime"), mode=0o700)
            shutil.copy(os.path.join(build, "bin", "quiravo.ini"), run_dir)
            return dict(env, XDG_RUNTIME_DIR=os.path.join(run_dir, "runtime"), HOME=run_dir)

        progs = {"quiravo": lambda: Program("quiravo", [quiravo, "-c", path, "/a"], '"Quiravo"',
                                            make_env(), args.display, xvfb.pid)}
        if seaview:
            progs["seaview"] = lambda: Program("seaview", [seaview, path],
                                               os.path.basename(path), make_env(), args.display,
                                               xvfb.pid)
        print(f"load average before: {loadavg()}; {args.runs} runs, {args.keys} keys at 30 ms")
        results = {name: {c: [] for c in cases} for name in progs}
        for _ in range(args.runs):
            for name, prog in progs.items():
                for case, ms in run_program(prog, cases, args.keys).items():
                    results[name][case].append(ms)
        print(f"{'key':<10} " + " ".join(f"{name + ' ms/key':>16}" for name in progs) +
              ("   ratio" if seaview else ""))
        for case in cases:
            meds = [statistics.median(results[name][case]) for name in progs]
            line = f"{case:<10} " + " ".join(f"{m:>16.2f}" for m in meds)
            if seaview and meds[1] > 0:
                line += f"   {meds[0] / meds[1]:.2f}"
            print(line + "   (runs: " + "; ".join(
                " ".join(f"{v:.2f}" for v in results[name][case]) for name in progs) + ")")
        print("program / X server, medians: " + "; ".join(
            f"{name} {key} {statistics.median(v[0] for v in runs):.2f} / "
            f"{statistics.median(v[1] for v in runs):.2f}" for (name, key), runs in SPLIT.items()))
        print(f"load average after: {loadavg()}")
    finally:
        shutil.rmtree(work, ignore_errors=True)
        wm.terminate()
        xvfb.terminate()
        wm.wait()
        xvfb.wait()


if __name__ == "__main__":
    main()
